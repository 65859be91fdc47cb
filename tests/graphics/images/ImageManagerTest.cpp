// The image registry against real SDL (the dummy driver's software renderer): pictures made by
// the test in every format and colour type, decoded to pixels known without stb_image, and the
// refusals, each one line in SDL's log with the registry left as it was.
#include "pinewhistle/graphics/images/ImageManager.h"

#include "ImageRendererTest.h"
#include "PictureBytes.h"
#include "SdlLogCapture.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

using namespace pinewhistle;

namespace {

// One row of the decode table. bytes is a whole picture file and expected its pixels row by row
// from the top, four bytes each. what serves both as the trace label and as the name the picture
// is registered under.
struct DecodeCase {
    const char* what;
    std::string bytes;
    int width;
    int height;
    RgbaPixels expected;
    // Per channel; 0 for the lossless formats.
    int tolerance = 0;
};

// Expects whole pixels, red, green, blue and alpha for each. The count is not checked here; a list
// of the wrong length shows up later as -1 from LargestDifference.
RgbaPixels Rgba(std::initializer_list<std::uint8_t> bytes)
{
    return RgbaPixels(bytes);
}

// A 3 x 2 picture in each of PNG's colour types, its samples and the RGBA they stand for.
std::vector<DecodeCase> PngCases()
{
    std::vector<DecodeCase> cases;
    // A spec gives width, height, PNG colour type, bits per sample, interlacing, one list of raw
    // samples per pixel, palette and transparency. Samples stay unscaled here: with 1 bit, sample
    // 1 must come out as 255.
    PngSpec grey1{3, 2, 0, 1, false, {{1}, {0}, {1}, {0}, {0}, {1}}, {}, {}};
    cases.push_back({"PNG grey, 1 bit", PngBytes(grey1), 3, 2,
                     Rgba({255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255,
                           0,   0,   0,   255, 0, 0, 0, 255, 255, 255, 255, 255})});
    // Four-bit samples run from 0 to 15 and are stretched by 17 to fill a byte: 5 becomes 85, 10
    // becomes 170, 15 becomes 255.
    PngSpec grey4{3, 2, 0, 4, false, {{0}, {5}, {15}, {10}, {1}, {3}}, {}, {}};
    cases.push_back({"PNG grey, 4 bits", PngBytes(grey4), 3, 2,
                     Rgba({0,   0,   0,   255, 85, 85, 85, 255, 255, 255, 255, 255,
                           170, 170, 170, 255, 17, 17, 17, 255, 51,  51,  51,  255})});
    PngSpec grey16{2, 1, 0, 16, false, {{0x1234}, {0xFFFF}}, {}, {}};
    cases.push_back({"PNG grey, 16 bits", PngBytes(grey16), 2, 1,
                     Rgba({0x12, 0x12, 0x12, 255, 255, 255, 255, 255})});
    PngSpec greyAlpha{2, 1, 4, 8, false, {{10, 20}, {200, 255}}, {}, {}};
    cases.push_back({"PNG grey and alpha", PngBytes(greyAlpha), 2, 1,
                     Rgba({10, 10, 10, 20, 200, 200, 200, 255})});
    PngSpec rgb{2, 1, 2, 8, false, {{1, 2, 3}, {250, 128, 7}}, {}, {}};
    cases.push_back({"PNG RGB", PngBytes(rgb), 2, 1, Rgba({1, 2, 3, 255, 250, 128, 7, 255})});
    // The key is held as two bytes per channel, high byte first, so 0, 1, 0, 2, 0, 3 names the
    // colour (1, 2, 3). The first pixel matches it and gets alpha 0 but keeps its colour; the
    // second does not match and stays opaque.
    PngSpec keyed = rgb;
    keyed.transparency = {0, 1, 0, 2, 0, 3};
    cases.push_back(
        {"PNG RGB with a colour key", PngBytes(keyed), 2, 1, Rgba({1, 2, 3, 0, 250, 128, 7, 255})});
    // Sixteen-bit samples keep only their high byte. 0xFF00 tells this from scaling with rounding:
    // the high byte gives 255, while 65280 / 257 would round to 254.
    PngSpec rgb16{1, 1, 2, 16, false, {{0xABCD, 0x0102, 0xFF00}}, {}, {}};
    cases.push_back({"PNG RGB, 16 bits", PngBytes(rgb16), 1, 1, Rgba({0xAB, 0x01, 0xFF, 255})});
    PngSpec rgba{2, 1, 6, 8, false, {{9, 8, 7, 6}, {255, 0, 255, 128}}, {}, {}};
    cases.push_back({"PNG RGBA", PngBytes(rgba), 2, 1, Rgba({9, 8, 7, 6, 255, 0, 255, 128})});
    // The samples are palette indices 0, 2, 1. The transparency list is shorter than the palette,
    // so entry 0 has alpha 0, entry 1 has 99, and entry 2, past the list's end, is opaque.
    PngSpec palette{3,      1, 3, 2, false, {{0}, {2}, {1}}, {10, 20, 30, 40, 50, 60, 70, 80, 90},
                    {0, 99}};
    cases.push_back({"PNG palette, 2 bits, with transparency", PngBytes(palette), 3, 1,
                     Rgba({10, 20, 30, 0, 70, 80, 90, 255, 40, 50, 60, 99})});
    // Interlaced: nine by nine, so that every one of the seven passes has pixels.
    PngSpec interlaced{9, 9, 6, 8, true, {}, {}, {}};
    RgbaPixels interlacedPixels = PatternPixels(9, 9, 3);
    // The spec wants one sample list per pixel, so the flat pattern is cut into fours in picture
    // order. The same array is then the expected result, which a pass put back in the wrong place
    // would fail to match.
    for (std::size_t p = 0; p < interlacedPixels.size(); p += 4) {
        interlaced.samples.push_back({interlacedPixels[p], interlacedPixels[p + 1],
                                      interlacedPixels[p + 2], interlacedPixels[p + 3]});
    }
    cases.push_back({"PNG interlaced", PngBytes(interlaced), 9, 9, interlacedPixels});
    return cases;
}

std::vector<DecodeCase> OtherCases()
{
    std::vector<DecodeCase> cases;
    const RgbaPixels pattern = PatternPixels(5, 3, 7);
    // The 24-bit formats store no alpha and decode to 255, so their rows need a copy of the
    // pattern with each alpha byte, at 3, 7, 11 and so on, set to that. Formats that do carry
    // alpha are compared with the untouched pattern.
    RgbaPixels opaque = pattern;
    for (std::size_t p = 3; p < opaque.size(); p += 4) {
        opaque[p] = 255;
    }
    cases.push_back({"PNG compressed", EncodedPng(5, 3, pattern), 5, 3, pattern});
    cases.push_back({"BMP 24 bits, bottom-up", Bmp24Bytes(5, 3, opaque, false), 5, 3, opaque});
    cases.push_back({"BMP 24 bits, top-down", Bmp24Bytes(5, 3, opaque, true), 5, 3, opaque});
    // The helper takes the palette as red, green, blue triples: index 2 picks the third, (7, 8,
    // 9), index 0 the first and index 1 the second.
    cases.push_back({"BMP 8-bit palette", Bmp8Bytes(3, 1, {2, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
                     3, 1, Rgba({7, 8, 9, 255, 1, 2, 3, 255, 4, 5, 6, 255})});
    cases.push_back({"TGA 24 bits, bottom-up", TgaBytes(5, 3, opaque, false), 5, 3, opaque});
    cases.push_back({"TGA 32 bits, top-down", TgaBytes(5, 3, pattern, true), 5, 3, pattern});
    cases.push_back({"TGA run-length encoded", EncodedRleTga(5, 3, pattern), 5, 3, pattern});
    cases.push_back({"GIF, first frame",
                     GifBytes(3, 2, {0, 1, 2, 3, 2, 1}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}),
                     3, 2, Rgba({255, 0, 0, 255, 0, 255, 0,   255, 0, 0,   255, 255,
                                 9,   9, 9, 255, 0, 0,   255, 255, 0, 255, 0,   255})});
    // Flat 8 x 8 blocks survive JPEG's transform nearly unchanged.
    RgbaPixels flat(16 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::size_t p = static_cast<std::size_t>(y * 16 + x) * 4;
            // The colour changes at x = 8, exactly where one block ends and the next begins. An
            // edge inside a block would spread errors across it and overrun the tolerance.
            const bool left = x < 8;
            flat[p] = left ? 200 : 40;
            flat[p + 1] = left ? 60 : 180;
            flat[p + 2] = left ? 30 : 90;
            flat[p + 3] = 255;
        }
    }
    // The one row with a tolerance: JPEG is lossy even at quality 100, so each channel may be off
    // by up to 12.
    cases.push_back({"JPEG baseline", EncodedJpeg(16, 8, flat, 100), 16, 8, flat, 12});
    return cases;
}

// The largest difference of any channel; -1 when the sizes differ.
int LargestDifference(const RgbaPixels& expected, std::span<const std::uint8_t> actual)
{
    // Checked first because the loop indexes both arrays by expected's length. Since -1 is below
    // every tolerance, a caller that only tests the upper bound would let a size mismatch pass.
    if (expected.size() != actual.size()) {
        return -1;
    }
    int largest = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        largest = std::max(largest, std::abs(int{expected[i]} - int{actual[i]}));
    }
    return largest;
}

// A PNG header claiming the given size, followed by nothing the decoder would need to see.
std::string PngClaiming(int width, int height)
{
    // Starts from a well-formed 1 x 1 picture, so the signature and chunk layout are right and
    // only the claimed size is out of step with the data.
    PngSpec spec{1, 1, 6, 8, false, {{1, 2, 3, 4}}, {}, {}};
    std::string bytes = PngBytes(spec);
    // Writes value as four bytes, highest first, as PNG stores its integers: 100000 becomes 00 01
    // 86 A0. The width sits at offset 16, after the 8-byte signature and IHDR's 4-byte length and
    // 4-byte type; the height follows at 20.
    const auto put = [&bytes](std::size_t at, int value) {
        for (int shift = 0; shift < 4; ++shift) {
            bytes[at + static_cast<std::size_t>(shift)] =
                static_cast<char>((static_cast<unsigned>(value) >> (24 - 8 * shift)) & 0xFF);
        }
    };
    // IHDR's width and height; the chunk's CRC no longer matches, which stb_image ignores.
    put(16, width);
    put(20, height);
    return bytes;
}

using ImageManagerTest = ImageRendererTest;

} // namespace

TEST_F(ImageManagerTest, DecodesEveryFormatAndColourTypeToStraightRgba)
{
    std::vector<DecodeCase> cases = PngCases();
    // Taken by non-const reference so that each row's strings and pixels can be moved out; the
    // temporary vector lives until the loop ends.
    for (DecodeCase& other : OtherCases()) {
        cases.push_back(std::move(other));
    }
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(images->LoadFromMemory(c.what, AsBytes(c.bytes)));
        const ImageHandle image = images->Get(c.what);
        ASSERT_TRUE(image);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        // Needs both checks below: the first catches the -1 of a wrong size, which the second
        // alone would accept.
        const int difference = LargestDifference(c.expected, image.GetPixels());
        EXPECT_GE(difference, 0) << "wrong number of bytes";
        EXPECT_LE(difference, c.tolerance);
        EXPECT_EQ(image.GetFilter(), ImageFilter::Nearest);
    }
}

TEST_F(ImageManagerTest, LoadsAFileAndReplacesAPictureOfTheSameNameInPlace)
{
    const TempDirectory directory;
    const RgbaPixels first = PatternPixels(4, 4, 1);
    const RgbaPixels second = PatternPixels(7, 2, 9);
    const auto path = directory.Write("first.png", EncodedPng(4, 4, first));
    ASSERT_TRUE(images->Load("hero", path.string()));
    const ImageHandle before = images->Get("hero");
    ASSERT_TRUE(before);
    EXPECT_EQ(Copied(before.GetPixels()), first);

    const std::string bytes = EncodedPng(7, 2, second);
    ASSERT_TRUE(images->LoadFromMemory("hero", AsBytes(bytes)));
    // The handle was taken before the replacement, yet it equals a fresh one and reports the new 7
    // x 2 size, so it reads through to the name's current picture instead of remembering the 4 x 4
    // one.
    EXPECT_EQ(images->Get("hero"), before) << "a handle a game holds follows its name";
    EXPECT_EQ(before.GetWidth(), 7);
    EXPECT_EQ(Copied(before.GetPixels()), second);
    EXPECT_FALSE(images->Get("Hero")) << "names are exact";

    EXPECT_TRUE(images->Unload("hero"));
    EXPECT_FALSE(images->Get("hero"));
    EXPECT_FALSE(before) << "a handle held after Unload names no picture";
    EXPECT_EQ(before.GetWidth(), 0);
    EXPECT_TRUE(before.GetPixels().empty());
    EXPECT_FALSE(images->Unload("hero"));
    ASSERT_TRUE(images->Load("hero", path.string()));
    EXPECT_EQ(Copied(before.GetPixels()), first) << "and the picture loaded under it again";
}

// A 4 x 4 run-length TGA whose one packet repeats a pixel 128 times.
std::string RleTgaOverrunning()
{
    // A TGA header is 18 bytes. Those left at zero mean no identifier, no colour map and, at 13
    // and 15, the high bytes of width and height.
    std::string bytes(18, '\0');
    bytes[2] = 10; // run-length true colour
    bytes[12] = 4; // width
    bytes[14] = 4; // height
    bytes[16] = 32;
    bytes[17] = 0x28; // top-left origin, 8 bits of alpha
    // In the packet byte 0xFF the top bit marks a run and the low seven bits hold its length less
    // one: 127 + 1 = 128 pixels, where the picture has room for 16. The four bytes after it are
    // the pixel to repeat.
    return bytes + "\xFF" + std::string("\x10\x20\x30\xFF", 4);
}

// The JPEG with its frame header's height and width replaced.
std::string JpegClaiming(std::string jpeg, int width, int height)
{
    // FF C0 opens a baseline frame header, so the input must be a baseline JPEG. Two bytes of
    // marker, two of length and one of precision come before the height at + 5; the width follows
    // at + 7, both high byte first.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// The GIF with its logical screen's width and height replaced.
std::string GifClaiming(std::string gif, int width, int height)
{
    // The sizes follow the six-byte signature, width first and low byte first, the reverse of JPEG
    // on both counts.
    gif[6] = static_cast<char>(width & 0xFF);
    gif[7] = static_cast<char>(width >> 8);
    gif[8] = static_cast<char>(height & 0xFF);
    gif[9] = static_cast<char>(height >> 8);
    return gif;
}

// reason is only a piece of the expected log line, so it can leave out numbers such as the
// renderer's texture limit.
struct Refusal {
    const char* what;
    std::string bytes;
    const char* reason;
};

TEST_F(ImageManagerTest, RefusesDamagedAndOversizedPicturesFromMemoryWithOneLine)
{
    const RgbaPixels pattern = PatternPixels(16, 16, 5);
    const std::string png = EncodedPng(16, 16, pattern);
    const std::string bmp = Bmp24Bytes(16, 16, pattern, false);
    const std::string tga = TgaBytes(16, 16, pattern, true);
    const std::string jpeg = EncodedJpeg(16, 16, pattern, 90);
    const std::string rleTga = EncodedRleTga(16, 16, pattern);
    const std::string gif = GifBytes(16, 16, std::vector<std::uint8_t>(256, 2),
                                     {0, 0, 0, 9, 9, 9, 99, 99, 99, 7, 7, 7});
    // Sixteen code lengths of 17 codes each: 272 codes for a table of 256 symbols.
    std::string overfullTable = jpeg;
    // After the marker come two bytes of segment length, one byte naming the table at + 4, then
    // sixteen counts from + 5, one for each code length from 1 to 16 bits.
    const std::size_t table = overfullTable.find("\xFF\xC4");
    // Sixteen bytes replace sixteen, so the segment's length and everything after it stay where
    // they were and only the counts are wrong.
    overfullTable.replace(table + 5, 16, std::string(16, '\x11'));
    // Code lengths of 8 bits for 255 symbols and 9 bits for one: 256 codes the fast lookup of
    // short codes cannot tell from "none".
    std::string shortCodes = jpeg;
    // Index n counts the codes of n + 1 bits, so entry 7 is for 8 bits and entry 8 for 9 bits.
    std::string lengths(16, '\0');
    lengths[7] = '\xFF';
    lengths[8] = '\x01';
    shortCodes.replace(table + 5, 16, lengths);
    // The first table moved to slot 2: the scan decodes with slot 0, never defined.
    std::string undefinedTable = jpeg;
    // The low half of this byte is the slot and the high half the kind of table, so setting 0x02
    // turns slot 0 into 2 and leaves the kind alone.
    undefinedTable[table + 4] = static_cast<char>(undefinedTable[table + 4] | 0x02);
    // Each row should fail for its own reason. The PNM has all 12 bytes its 2 x 2 pixels need, so
    // only its format is at fault. The PNG cut to 20 bytes ends after the width, before the
    // height. At 16,000 a side the refusal must come from memory, not from the side: 16000 * 16000
    // * 4 bytes is about 977 MiB.
    const std::vector<Refusal> refusals = {
        {"empty", "", "empty"},
        {"not a picture", "This is no picture, just some text.", "not a picture"},
        {"a format the engine does not read (PNM)", "P6\n2 2\n255\n" + std::string(12, 'x'),
         "not a picture"},
        {"a truncated PNG", png.substr(0, png.size() / 2), "truncated"},
        {"a PNG cut inside its header", png.substr(0, 20), "truncated"},
        {"a PNG with damaged compressed data", WithGarbledImageData(png),
         "damaged (its PNG data does not decode)"},
        {"a truncated BMP", bmp.substr(0, bmp.size() - 40), "truncated"},
        {"a truncated TGA", tga.substr(0, tga.size() - 40), "truncated"},
        {"a truncated run-length TGA", rleTga.substr(0, rleTga.size() / 2), "truncated"},
        {"a truncated GIF", gif.substr(0, gif.size() / 3), "truncated"},
        {"a truncated JPEG", jpeg.substr(0, jpeg.size() * 2 / 3), "truncated"},
        {"a JPEG Huffman table of more codes than it holds", overfullTable, "Huffman table"},
        {"a JPEG Huffman table of 256 short codes", shortCodes, "256 short codes"},
        {"a JPEG scan with a table never defined", undefinedTable, "never defined"},
        {"a run-length TGA whose one packet claims 128 pixels of 16", RleTgaOverrunning(),
         "damaged (a run-length packet runs past the picture's last pixel)"},
        {"zero width", PngClaiming(0, 10), "zero width or height"},
        {"100,000 x 100,000 pixels", PngClaiming(100000, 100000),
         "100000 x 100000 pixels, longer than the renderer's largest texture side of"},
        {"a JPEG of 65,535 x 65,535 pixels", JpegClaiming(jpeg, 65535, 65535),
         "65535 x 65535 pixels, longer than the renderer's largest texture side of"},
        {"a GIF of 65,535 x 65,535 pixels", GifClaiming(gif, 65535, 65535),
         "65535 x 65535 pixels, longer than the renderer's largest texture side of"},
        {"16,000 x 16,000 pixels: 1 GB decoded", PngClaiming(16000, 16000), "MiB decoded"},
    };
    const std::string kept = EncodedPng(2, 2, PatternPixels(2, 2, 1));
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Loaded afresh for each row and before the log capture starts, so that the messages
        // counted below come from the refused load alone.
        ASSERT_TRUE(images->LoadFromMemory("kept", AsBytes(kept)));
        const ImageHandle before = images->Get("kept");
        // A copy, because the handle follows its name: had the refused load changed the picture,
        // comparing the handle's pixels with themselves would not show it.
        const RgbaPixels pixelsBefore = Copied(before.GetPixels());
        SdlLogCapture log;
        EXPECT_FALSE(images->LoadFromMemory("kept", AsBytes(r.bytes)));
        ASSERT_EQ(log.Messages().size(), 1U);
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a test for the prefix.
        EXPECT_EQ(log.Messages()[0].rfind("Image \"kept\" not loaded from (memory): ", 0), 0U)
            << log.Messages()[0];
        EXPECT_NE(log.Messages()[0].find(r.reason), std::string::npos) << log.Messages()[0];
        EXPECT_EQ(images->Get("kept"), before);
        EXPECT_EQ(Copied(before.GetPixels()), pixelsBefore);
    }
}

TEST_F(ImageManagerTest, RefusesPathsThatAreNoRegularFileOrTooLarge)
{
    const TempDirectory directory;
    // Will be exactly kMaxFileBytes long and must still be refused, so the limit itself is already
    // too large.
    const auto huge = directory.Path() / "huge.png";
    {
        // The inner scope closes the stream, which writes out its buffered bytes before the file
        // is resized. The content starts as a valid PNG, leaving size as the only ground for
        // refusal.
        std::ofstream file(huge, std::ios::binary);
        file << EncodedPng(2, 2, PatternPixels(2, 2, 1));
    }
    // Sparse: the file claims 256 MiB without taking the disk space.
    std::filesystem::resize_file(huge, ImageManager::kMaxFileBytes);
    // Unlike Refusal, reason here is the whole text after the path, since the log line is compared
    // in full.
    struct PathRefusal {
        const char* what;
        std::string path;
        const char* reason;
    };
    std::vector<PathRefusal> refusals = {
        {"a missing file", (directory.Path() / "missing.png").string(), "no regular file there"},
        {"a directory", directory.Path().string(), "no regular file there"},
        {"a file of 256 MiB", huge.string(), "the file is too large (256 MiB or more)"},
    };
#if !defined(_WIN32)
    const auto fifo = directory.Path() / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    refusals.push_back(
        {"a FIFO (never opened: that would block)", fifo.string(), "no regular file there"});
#endif
    for (const PathRefusal& r : refusals) {
        SCOPED_TRACE(r.what);
        SdlLogCapture log;
        EXPECT_FALSE(images->Load("picture", r.path));
        ASSERT_EQ(log.Messages().size(), 1U);
        EXPECT_EQ(log.Messages()[0],
                  "Image \"picture\" not loaded from " + r.path + ": " + r.reason);
    }
}

// Inputs the fuzzer found; each once made stb_image misbehave. A damaged picture that stb can
// still decode safely (to wrong pixels) may load; a refusal is one line.
TEST_F(ImageManagerTest, LoadsOrRefusesTheFuzzersFindsWithOneLine)
{
    const std::filesystem::path folder =
        std::filesystem::path(PINEWHISTLE_SOURCE_DIR) / "tests" / "images-regression";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".md") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++found;
        SdlLogCapture log;
        const bool loaded = images->Load("found", entry.path().string());
        // Ties the log to the result: silence when the picture loads, one line when it does not.
        // The next check ties the registry to it in the same way.
        EXPECT_EQ(log.Messages().size(), loaded ? 0U : 1U);
        EXPECT_EQ(static_cast<bool>(images->Get("found")), loaded);
        // Clears the name so that the next file, if refused, does not find this one's picture
        // there. After a refusal there is nothing to unload, so the result is ignored.
        images->Unload("found");
    }
    // Without this, a folder holding no pictures would pass with nothing tested.
    EXPECT_GT(found, 0);
}

// Pixels a game or a module made (a tile cut from a sheet) register as a decoded picture does;
// a size that is no picture, or a byte count that is not its size, is refused in one line and an
// earlier picture of the name stays.
TEST_F(ImageManagerTest, RegistersPixelsGivenOrRefusesThemWithOneLine)
{
    RgbaPixels pattern = PatternPixels(4, 3, 9);
    for (std::size_t alpha = 3; alpha < pattern.size(); alpha += 4) {
        pattern[alpha] = 255; // drawn over black as it is
    }
    ASSERT_TRUE(images->LoadFromPixels("made", 4, 3, pattern));
    EXPECT_EQ(Copied(images->Get("made").GetPixels()), pattern);
    renderer.Clear();
    renderer.DrawImage(images->Get("made"), 0.0f, 0.0f);
    // Drawn at the origin, screen pixel (1, 2) is the picture's own: row 2 of width 4, column 1,
    // so its red byte is at (2 * 4 + 1) * 4 = 36.
    EXPECT_EQ(PixelAt(1, 2).r, pattern[(2 * 4 + 1) * 4]);
    // A 4 x 3 picture takes 48 bytes, so 47 and 49 miss by one on either side. The rows with a bad
    // side give the byte count that side would need, ignoring its sign, so the side itself must be
    // what is refused.
    const struct {
        const char* label;
        int width;
        int height;
        std::size_t bytes;
    } refusals[] = {
        {"no width", 0, 3, 0},
        {"negative height", 4, -3, 48},
        {"too few bytes", 4, 3, 47},
        {"too many bytes", 4, 3, 49},
        {"wider than a texture", pinewhistle::Renderer::kMaxTextureSide + 1, 1,
         std::size_t{pinewhistle::Renderer::kMaxTextureSide + 1} * 4},
    };
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.label);
        SdlLogCapture log;
        const RgbaPixels bytes(row.bytes, 7);
        EXPECT_FALSE(images->LoadFromPixels("made", row.width, row.height, bytes));
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_NE(log.Messages()[0].find("Image \"made\" not loaded from (pixels): "),
                  std::string::npos);
        EXPECT_EQ(Copied(images->Get("made").GetPixels()), pattern);
    }
}
