// The font check in front of stb_truetype: every font the distribution ships loads, and fonts
// damaged on purpose (made here from real fonts' bytes) are refused by the registry without a
// trace, before stb_truetype reads a byte of them.
#include "text/FontValidator.h"

#include "FontBuilder.h"
#include "FontFile.h"
#include "TempDirectory.h"
#include "pinewhistle/text/FontManager.h"
#include "text/FontRecord.h"
#include "text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

namespace fs = std::filesystem;

using FontFileBytes = std::vector<unsigned char>;

// Returns the bytes alone. The FontFile they were loaded into ends with this call, so a test that
// needs an stbtt_fontinfo initialises its own from the returned vector.
FontFileBytes ReadFont(const fs::path& path)
{
    FontFile font;
    LoadFontFile(path.string().c_str(), font);
    return font.bytes;
}

// The file is read on the first call and the same const vector is handed out afterwards, so the
// tests change copies of it and not the shared bytes.
const FontFileBytes& Roboto()
{
    static const FontFileBytes font = ReadFont(ROBOTO_BOLD_FONT);
    return font;
}
const FontFileBytes& DejaVu()
{
    static const FontFileBytes font = ReadFont(DEJAVU_SANS_FONT);
    return font;
}
const FontFileBytes& Nimbus()
{
    static const FontFileBytes font = ReadFont(NIMBUS_SANS_OTF_FONT);
    return font;
}

using font_builder::Get16;
using font_builder::Get32;
using font_builder::Put16;
using font_builder::Put32;
using font_builder::TableLength;
// Where the table directory's record of a tag sits, and where its data starts.
const auto Record = font_builder::TableRecordAt;
const auto Table = font_builder::TableOffset;

// The cmap encoding record stb_truetype selects: the last Unicode one.
std::size_t SelectedEncodingRecord(const FontFileBytes& font)
{
    // After a four-byte cmap header come eight-byte records: platform, encoding, then a 32-bit
    // subtable offset. Record 1 therefore sits at cmap + 12 and its offset at cmap + 16.
    const std::size_t cmap = Table(font, "cmap");
    // 0 means that no Unicode record was found. It is the start of the file and not a record, so
    // callers need a font with a Unicode cmap.
    std::size_t selected = 0;
    for (std::size_t i = 0; i < Get16(font, cmap + 2); ++i) {
        const std::size_t record = cmap + 4 + 8 * i;
        const std::uint32_t platform = Get16(font, record);
        const std::uint32_t encoding = Get16(font, record + 2);
        // Any platform 0 record counts, while platform 3 counts only with encoding 1 (BMP) or 10
        // (full Unicode). There is no early exit, since a later match has to replace an earlier
        // one.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            selected = record;
        }
    }
    return selected;
}
// The offset stored in an encoding record counts from the start of the cmap table, not from the
// start of the file.
std::size_t SelectedSubtable(const FontFileBytes& font)
{
    return Table(font, "cmap") + Get32(font, SelectedEncodingRecord(font) + 4);
}

// Points the selected encoding record at the font's format 4 subtable, so that its internals
// can be damaged next; on its own this keeps the font valid.
void SelectFormat4(FontFileBytes& font)
{
    // Only the offset of the selected record changes. Its platform and encoding stay, so
    // SelectedEncodingRecord still picks the same record, and SelectedSubtable now leads to the
    // format 4 data.
    const std::size_t cmap = Table(font, "cmap");
    for (std::size_t i = 0; i < Get16(font, cmap + 2); ++i) {
        const std::uint32_t offset = Get32(font, cmap + 4 + 8 * i + 4);
        if (Get16(font, cmap + offset) == 4) {
            Put32(font, SelectedEncodingRecord(font) + 4, offset);
            return;
        }
    }
    ADD_FAILURE() << "no format 4 cmap subtable";
}

// Looks the glyph up through the font's own cmap, so a damage function has to call it before it
// breaks the cmap. The info points into the font's bytes and is used only within this call.
int GlyphOf(const FontFileBytes& font, int codePoint)
{
    stbtt_fontinfo info;
    EXPECT_NE(stbtt_InitFont(&info, font.data(), 0), 0);
    return stbtt_FindGlyphIndex(&info, codePoint);
}

// Entry n says where glyph n starts inside glyf and entry n + 1 where it ends, so damage to the
// end of a glyph goes into the entry after its own.
std::size_t LocaEntry(const FontFileBytes& font, int glyph)
{
    return Table(font, "loca") + 4 * static_cast<std::size_t>(glyph); // both fonts use long loca
}
// A glyph starts with a ten-byte header: the contour count at 0, then xMin, yMin, xMax and yMax at
// 2, 4, 6 and 8. The damage cases add these offsets to the result.
std::size_t GlyphData(const FontFileBytes& font, int glyph)
{
    return Table(font, "glyf") + Get32(font, LocaEntry(font, glyph));
}

// The first code point from 0-255 whose glyph is a composite (numberOfContours < 0).
int CompositeCodePoint(const FontFileBytes& font)
{
    // The search begins at 0xC0, where the accented Latin-1 letters start, as these are often
    // built from a base letter and an accent. Bit 15 is the sign of the 16-bit contour count: -1
    // is stored as 0xFFFF.
    for (int codePoint = 0xC0; codePoint < 256; ++codePoint) {
        if ((Get16(font, GlyphData(font, GlyphOf(font, codePoint))) & 0x8000) != 0) {
            return codePoint;
        }
    }
    ADD_FAILURE() << "no composite glyph in 0xC0-0xFF";
    return 'A';
}

// The first byte of the CFF table's Top DICT.
std::size_t CffTopDict(const FontFileBytes& font)
{
    // Byte 2 of the CFF header holds the header's own size, and the Name INDEX follows directly
    // after the header.
    const std::size_t cff = Table(font, "CFF ");
    const std::size_t names = cff + font.at(cff + 2);
    // An INDEX is a 16-bit count, a one-byte offset size, count + 1 offsets and the data, with
    // offsets counted from the byte before the data. With count 1, offset size 1 and offsets 1 and
    // 11, the ten data bytes run from index + 5 to index + 14, and the result is index + 15. An
    // INDEX with count 0 has no offsets, so this holds for non-empty ones.
    const auto indexEnd = [&font](std::size_t index) {
        const std::size_t count = Get16(font, index);
        const std::size_t offSize = font.at(index + 2);
        std::size_t last = 0;
        for (std::size_t i = 0; i < offSize; ++i) {
            last = last << 8 | font.at(index + 3 + offSize * count + i);
        }
        return index + 3 + offSize * (count + 1) + last - 1;
    };
    const std::size_t topDicts = indexEnd(names);
    const std::size_t offSize = font.at(topDicts + 2);
    return topDicts + 3 + offSize * (Get16(font, topDicts) + 1) - 1 + font.at(topDicts + 3);
}

// The size must not exceed the font's, or the end iterator would lie outside the vector.
FontFileBytes Cut(const FontFileBytes& font, std::size_t size)
{
    return FontFileBytes(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(size));
}

// The end of the table that reaches furthest into the file.
std::size_t LastTableEnd(const FontFileBytes& font)
{
    // A file may carry padding after its last table, and cutting one byte off that would leave
    // every table whole. Measuring from the directory's offset and length fields (record + 8 and +
    // 12) makes sure that the cut reaches table data.
    std::size_t end = 0;
    for (std::size_t i = 0; i < Get16(font, 4); ++i) {
        end = std::max<std::size_t>(end,
                                    Get32(font, 12 + 16 * i + 8) + Get32(font, 12 + 16 * i + 12));
    }
    return end;
}

// The text labels a failure through SCOPED_TRACE. The bytes are built when a test calls make, so
// one damaged copy at a time is held rather than the whole table's worth.
struct DamagedFont {
    std::string what;
    std::function<FontFileBytes()> make;
};

// The damage works on a copy, so the shared seed font stays intact for the next case.
FontFileBytes Damaged(const FontFileBytes& original,
                      const std::function<void(FontFileBytes&)>& damage)
{
    FontFileBytes font = original;
    damage(font);
    return font;
}

// Two tests walk this table, one asking FontValidator directly and one going through
// FontManager::LoadFont, so a case added here is checked both ways. Build each case from one of
// the three seed fonts, which are themselves checked to be accepted.
const std::vector<DamagedFont>& DamagedFonts()
{
    static const std::vector<DamagedFont> cases{
        {"a text in place of a font",
         [] {
             const std::string text = "this is not a font, just some text in its place\n";
             return FontFileBytes(text.begin(), text.end());
         }},
        {"cut inside the header", [] { return Cut(Roboto(), 11); }},
        {"cut inside the table directory", [] { return Cut(Roboto(), 12 + 16 * 3); }},
        {"cut inside the glyf table",
         [] { return Cut(Roboto(), Table(Roboto(), "glyf") + TableLength(Roboto(), "glyf") / 2); }},
        {"cut one byte before its last table ends",
         [] { return Cut(DejaVu(), LastTableEnd(DejaVu()) - 1); }},
        {"cut inside the CFF table",
         [] { return Cut(Nimbus(), Table(Nimbus(), "CFF ") + TableLength(Nimbus(), "CFF ") / 2); }},
        {"a foreign version tag",
         [] { return Damaged(Roboto(), [](FontFileBytes& f) { Put32(f, 0, 0x74797031); }); }},
        {"numTables far beyond the file",
         [] { return Damaged(Roboto(), [](FontFileBytes& f) { Put16(f, 4, 0xFFFF); }); }},
        {"a table that starts past the end",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // An offset equal to the file size is the first one outside the file.
                 Put32(f, Record(f, "cmap") + 8, static_cast<std::uint32_t>(f.size()));
             });
         }},
        {"a table whose offset plus length wraps around",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // In 32 bits 0xFFFFFFF0 + 0x20 gives 0x10, so a sum taken in that width would
                 // place the table's end at byte 16, inside the file.
                 Put32(f, Record(f, "hmtx") + 8, 0xFFFFFFF0);
                 Put32(f, Record(f, "hmtx") + 12, 0x20);
             });
         }},
        {"a head table too short for its fields",
         [] {
             // The loca format occupies bytes 50 and 51 of head, so a length of 50 ends the table
             // right before it.
             return Damaged(Roboto(),
                            [](FontFileBytes& f) { Put32(f, Record(f, "head") + 12, 50); });
         }},
        {"no hhea table",
         [] { return Damaged(Roboto(), [](FontFileBytes& f) { f.at(Record(f, "hhea")) = 'x'; }); }},
        {"no horizontal metrics",
         [] {
             // Offset 34 is numberOfHMetrics. Glyphs past the last metric reuse entry
             // numberOfHMetrics - 1, which does not exist when the number is 0.
             return Damaged(Roboto(), [](FontFileBytes& f) { Put16(f, Table(f, "hhea") + 34, 0); });
         }},
        {"hmtx shorter than numberOfHMetrics says",
         [] {
             // 40 bytes hold ten four-byte metrics.
             return Damaged(DejaVu(),
                            [](FontFileBytes& f) { Put32(f, Record(f, "hmtx") + 12, 40); });
         }},
        {"ascent equal to descent",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // Ascent is at 4 and descent at 6. Their difference is the divisor when a pixel
                 // height is turned into a scale, so equal values would divide by zero.
                 Put16(f, Table(f, "hhea") + 6, Get16(f, Table(f, "hhea") + 4));
             });
         }},
        {"a negative line gap",
         [] {
             // 0xFF00 read as a signed 16-bit number is -256.
             return Damaged(Roboto(),
                            [](FontFileBytes& f) { Put16(f, Table(f, "hhea") + 8, 0xFF00); });
         }},
        {"a glyph box far beyond the font height",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // This is xMax. With a font height of 2400 units, 32000 is more than thirteen
                 // heights.
                 Put16(f, GlyphData(f, GlyphOf(f, 'A')) + 6, 32000);
             });
         }},
        {"a negative advance",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // Each metric is an advance followed by a left bearing, two bytes apiece.
                 // stb_truetype reads the advance as signed, so 0x8000 becomes -32768.
                 Put16(f, Table(f, "hmtx") + 4 * static_cast<std::size_t>(GlyphOf(f, 'A')), 0x8000);
             });
         }},
        {"a cmap subtable past its table",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // Because the offset counts from the cmap table's start, its length plus 10 lands
                 // ten bytes beyond its end.
                 Put32(f, SelectedEncodingRecord(f) + 4,
                       static_cast<std::uint32_t>(TableLength(f, "cmap") + 10));
             });
         }},
        {"encoding records past the cmap table",
         [] {
             return Damaged(Roboto(),
                            [](FontFileBytes& f) { Put16(f, Table(f, "cmap") + 2, 0x7FFF); });
         }},
        {"no Unicode cmap subtable",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 const std::size_t cmap = Table(f, "cmap");
                 // Platform 1 is Macintosh. With every record set to it, none passes the test in
                 // SelectedEncodingRecord, although the subtables themselves are untouched.
                 for (std::size_t i = 0; i < Get16(f, cmap + 2); ++i) {
                     Put16(f, cmap + 4 + 8 * i, 1);
                 }
             });
         }},
        {"a cmap subtable of format 2",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) { Put16(f, SelectedSubtable(f), 2); });
         }},
        {"format 12 with more groups than the table holds",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // The group count is at 12 and each group takes 12 bytes, so this count asks for
                 // 3 GiB of groups.
                 Put32(f, SelectedSubtable(f) + 12, 0x10000000);
             });
         }},
        {"format 12 mapping past numGlyphs",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 const std::size_t subtable = SelectedSubtable(f);
                 // Groups start at 16 and hold a first code point, a last one and a first glyph id
                 // at + 8. Groups starting below 256 are the ones hit, so ordinary Latin text
                 // would reach the bad ids.
                 for (std::size_t g = 0; g < Get32(f, subtable + 12); ++g) {
                     if (Get32(f, subtable + 16 + 12 * g) < 256) {
                         Put32(f, subtable + 16 + 12 * g + 8, 0x7FFF0000);
                     }
                 }
             });
         }},
        {"format 4 with more segments than the table holds",
         [] {
             // The field at 6 is twice the segment count, so 0xFFFE claims 32767 segments, and
             // each needs eight bytes over the four parallel arrays.
             return Damaged(Nimbus(),
                            [](FontFileBytes& f) { Put16(f, SelectedSubtable(f) + 6, 0xFFFE); });
         }},
        {"format 4 with a search that never ends",
         [] {
             // The field at 10, entrySelector, is the number of halving steps stb_truetype's
             // search takes; 0xFFFF asks for 65535 of them.
             return Damaged(Nimbus(),
                            [](FontFileBytes& f) { Put16(f, SelectedSubtable(f) + 10, 0xFFFF); });
         }},
        {"format 4 with a range shift past the table",
         [] {
             // The field at 12, rangeShift, is how many bytes past the start of the end codes the
             // search makes its first probe, here 65534.
             return Damaged(Nimbus(),
                            [](FontFileBytes& f) { Put16(f, SelectedSubtable(f) + 12, 0xFFFE); });
         }},
        {"format 4 glyph ids past the table",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // The selected subtable has to be switched first, as the offsets below are those
                 // of format 4.
                 SelectFormat4(f);
                 const std::size_t subtable = SelectedSubtable(f);
                 const std::size_t segments = Get16(f, subtable + 6) / 2;
                 for (std::size_t s = 0; s < segments; ++s) {
                     // Three arrays of two bytes per segment and 16 fixed bytes precede
                     // idRangeOffset: with 3 segments it starts at 34. A non-zero entry counts
                     // from its own position, so 0xFFFE sends the glyph lookup 65534 bytes further
                     // on.
                     Put16(f, subtable + 16 + 6 * segments + 2 * s, 0xFFFE);
                 }
             });
         }},
        {"loca pointing past glyf",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // The entry after A's is A's end, now four bytes past the glyf table.
                 Put32(f, LocaEntry(f, GlyphOf(f, 'A') + 1),
                       static_cast<std::uint32_t>(TableLength(f, "glyf") + 4));
             });
         }},
        {"loca entries out of order",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 const int glyph = GlyphOf(f, 'A');
                 // A now ends two bytes before it starts, so an unsigned length taken from the
                 // pair would wrap to a huge value.
                 Put32(f, LocaEntry(f, glyph + 1), Get32(f, LocaEntry(f, glyph)) - 2);
             });
         }},
        {"loca shorter than the glyphs it indexes",
         [] {
             // Eight bytes are two long entries, enough to bound glyph 0 and no other.
             return Damaged(Roboto(),
                            [](FontFileBytes& f) { Put32(f, Record(f, "loca") + 12, 8); });
         }},
        {"an unknown loca format",
         [] {
             // Only 0 (short entries) and 1 (long entries) are defined.
             return Damaged(Roboto(), [](FontFileBytes& f) { Put16(f, Table(f, "head") + 50, 2); });
         }},
        {"more contours than the glyph holds",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 // 0x7FFF is the largest positive count; one more would turn the sign and make the
                 // glyph a composite.
                 Put16(f, GlyphData(f, GlyphOf(f, 'A')), 0x7FFF);
             });
         }},
        {"instructions running past the glyph",
         [] {
             return Damaged(Roboto(), [](FontFileBytes& f) {
                 const std::size_t glyph = GlyphData(f, GlyphOf(f, 'A'));
                 // The instruction length follows the header and one two-byte end point per
                 // contour, so with two contours it is at 14.
                 Put16(f, glyph + 10 + 2 * Get16(f, glyph), 0xFFFF);
             });
         }},
        {"a composite part past numGlyphs",
         [] {
             return Damaged(DejaVu(), [](FontFileBytes& f) {
                 // A composite's first part has its flags at 10 and its glyph id at 12. The glyph
                 // count is a 16-bit number, so id 65535 is out of range in any font.
                 Put16(f, GlyphData(f, GlyphOf(f, CompositeCodePoint(f))) + 12, 0xFFFF);
             });
         }},
        {"a composite that contains itself",
         [] {
             return Damaged(DejaVu(), [](FontFileBytes& f) {
                 const int glyph = GlyphOf(f, CompositeCodePoint(f));
                 // A reader that follows parts recursively would come back to this same glyph
                 // without end.
                 Put16(f, GlyphData(f, glyph) + 12, static_cast<std::uint32_t>(glyph));
             });
         }},
        {"a composite placed by point matching",
         [] {
             return Damaged(DejaVu(), [](FontFileBytes& f) {
                 const std::size_t flags = GlyphData(f, GlyphOf(f, CompositeCodePoint(f))) + 10;
                 // Flag 2 says that the part's arguments are x and y offsets. Cleared, they become
                 // point numbers to align, which stb_truetype does not implement. The other flags
                 // keep their values.
                 Put16(f, flags, Get16(f, flags) & ~std::uint32_t{2});
             });
         }},
        {"a CFF name INDEX with offset size 5",
         [] {
             return Damaged(Nimbus(), [](FontFileBytes& f) {
                 const std::size_t cff = Table(f, "CFF ");
                 // The offset size is the byte after the INDEX's 16-bit count, and CFF allows 1 to
                 // 4.
                 f.at(cff + f.at(cff + 2) + 2) = 5;
             });
         }},
        {"a CFF table too short for its INDEXes",
         [] {
             // Four bytes cover the CFF header and nothing after it.
             return Damaged(Nimbus(),
                            [](FontFileBytes& f) { Put32(f, Record(f, "CFF ") + 12, 4); });
         }},
        {"a reserved operand in the CFF Top DICT",
         [] { return Damaged(Nimbus(), [](FontFileBytes& f) { f.at(CffTopDict(f)) = 255; }); }},
    };
    return cases;
}

// Looks at the folder itself and not its subfolders. The extension includes the dot and is
// compared case-sensitively, and the order of the result is unspecified.
std::vector<fs::path> FontsIn(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> fonts;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            fonts.push_back(entry.path());
        }
    }
    return fonts;
}

} // namespace

TEST(FontValidator, AcceptsTheDistributionsFonts)
{
    std::vector<fs::path> fonts{ROBOTO_BOLD_FONT};
    for (const fs::path& font : FontsIn(fs::path(DEJAVU_SANS_FONT).parent_path(), ".ttf")) {
        fonts.push_back(font);
    }
    const std::vector<fs::path> otf = FontsIn(fs::path(NIMBUS_SANS_OTF_FONT).parent_path(), ".otf");
    fonts.insert(fonts.end(), otf.begin(), otf.end());
    // Guards the scan: with a single match the loop would cover little more than the seed font.
    ASSERT_GT(otf.size(), 1u);

    for (const fs::path& path : fonts) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(FontValidator::IsSafe(ReadFont(path)));
        // A new registry for each font, so that the repeated name "Font" does not meet an earlier
        // entry.
        FontManager registry;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(registry.LoadFont("Font", path.string()));
        testing::internal::GetCapturedStdout();
    }
}

TEST(FontValidator, RefusesDamagedFonts)
{
    for (const DamagedFont& damaged : DamagedFonts()) {
        SCOPED_TRACE(damaged.what);
        const FontFileBytes font = damaged.make();
        // Empty bytes would make the refusal below say nothing about the damage.
        ASSERT_FALSE(font.empty());
        EXPECT_FALSE(FontValidator::IsSafe(font));
    }
}

TEST(FontValidator, KeepsTheFontsItsDamageTableStartsFrom)
{
    // Each damaged font differs from a font that is accepted: the refusals above are the damage's.
    for (const FontFileBytes* font : {&Roboto(), &DejaVu(), &Nimbus()}) {
        EXPECT_TRUE(FontValidator::IsSafe(*font));
    }
    // The case with glyph ids past the table reselects the subtable before damaging it, so the
    // reselected font has to be accepted too.
    FontFileBytes reselected = Roboto();
    SelectFormat4(reselected);
    EXPECT_TRUE(FontValidator::IsSafe(reselected));
}

TEST(FontValidator, RefusedFileWritesNothingAndKeepsTheEarlierFont)
{
    TempDirectory dir;
    FontManager fonts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Font", ROBOTO_BOLD_FONT));
    testing::internal::GetCapturedStdout();
    const stbtt_fontinfo* registered = FontRecord::Find(fonts, "Font");
    // An unchanged record address would not show that the record was overwritten in place, so its
    // data pointer and glyph count are kept for comparison as well.
    const unsigned char* bytes = registered->data;
    const int glyphs = registered->numGlyphs;

    int file = 0;
    for (const DamagedFont& damaged : DamagedFonts()) {
        SCOPED_TRACE(damaged.what);
        const FontFileBytes font = damaged.make();
        const fs::path path = dir.Write("damaged" + std::to_string(file++) + ".ttf",
                                        std::string(font.begin(), font.end()));
        // Each capture must be fetched before the next one starts, as GoogleTest allows one per
        // stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fonts.LoadFont("Font", path.string()));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // An assertion rather than an expectation, because the next lines read through the old
        // pointer.
        ASSERT_EQ(FontRecord::Find(fonts, "Font"), registered);
        EXPECT_EQ(registered->data, bytes);
        EXPECT_EQ(registered->numGlyphs, glyphs);
    }
    // Drawing reads the earlier font's bytes, which shows that they outlived all the refused
    // loads.
    TextBitmap bitmap;
    EXPECT_TRUE(
        TextRasterizer::Rasterize(*registered, "Still Roboto", 24, {255, 255, 255, 255}, bitmap));
}

TEST(FontValidator, TallGlyphsItAcceptsStayDefinedAtExtremeSizes)
{
    // Glyph A's box raised to three font heights: within what the validator allows, and far
    // enough that an unguarded scale would overflow stb_truetype's float-to-int conversions.
    FontFileBytes tall = Roboto();
    // Offset 8 is yMax: 7200 units, against the 32000 that the damage table expects to be refused.
    Put16(tall, GlyphData(tall, GlyphOf(tall, 'A')) + 8, 3 * 2400);
    ASSERT_TRUE(FontValidator::IsSafe(tall));
    stbtt_fontinfo info;
    ASSERT_NE(stbtt_InitFont(&info, tall.data(), 0), 0);
    // Floats hold every integer only up to 2^24, so the sizes lie on both sides of that limit. At
    // INT_MAX three font heights are about 6.4 billion pixels, beyond an int; at 2^20 they are
    // 3145728, which fits but is still refused.
    for (const int size : {INT_MAX, (1 << 24) + 1, 1 << 24, 1 << 20}) {
        SCOPED_TRACE(size);
        TextBitmap bitmap;
        EXPECT_FALSE(TextRasterizer::Rasterize(info, "A", size, {255, 255, 255, 255}, bitmap));
    }
    // The same info at an ordinary size draws, so the refusals above come from the size and not
    // from the raised box.
    TextBitmap bitmap;
    EXPECT_TRUE(TextRasterizer::Rasterize(info, "A", 24, {255, 255, 255, 255}, bitmap));
}
