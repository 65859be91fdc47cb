// The font registry against real font files from the distribution.
#include "pinewhistle/text/FontManager.h"

#include "SdlLogCapture.h"
#include "TempDirectory.h"
#include "text/FontRecord.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

using namespace pinewhistle;

namespace {

namespace fs = std::filesystem;

// The streams are kept apart so that a test can demand a line on one and silence on the other.
struct Output {
    std::string out;
    std::string err;
};

// Runs a registration and returns what it wrote to each stream.
template <typename Call> Output Captured(Call call)
{
    // GoogleTest allows one capture per stream at a time, so a call handed to this function must
    // not itself use Captured. A fatal assertion inside the lambda only leaves the lambda, so both
    // captures are still ended below.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    call();
    Output output;
    output.out = testing::internal::GetCapturedStdout();
    output.err = testing::internal::GetCapturedStderr();
    return output;
}

// The directory is read when this is called, so the result matches a registration's line only
// while the working directory is still the one the registration ran in.
std::string CwdLine()
{
    return "Current working directory: " + fs::current_path().string() + "\n";
}

// The field is big-endian, so the high byte comes first: bytes 0x08 0x00 give 8 << 8 | 0 = 2048.
// font->head is the table's offset within the font's data, so the record's bytes must still be
// held when this is called.
int UnitsPerEm(const stbtt_fontinfo* font)
{
    // unitsPerEm sits at byte 18 of the head table; it tells two fonts apart.
    return font->data[font->head + 18] << 8 | font->data[font->head + 19];
}

// Tells Roboto from DejaVu, which UnitsPerEm cannot do: the tests below find 2048 for both.
int GlyphCount(const stbtt_fontinfo* font)
{
    return font->numGlyphs;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty registry and
// names such as "Main" can be reused between tests.
class FontManagerTest : public testing::Test {
protected:
    FontManager fonts;
    TempDirectory dir;
};

} // namespace

TEST_F(FontManagerTest, MissingFileWritesThePathLineOnly)
{
    const std::string path = (dir.Path() / "no such font.ttf").string();
    // Starts as the opposite of what is expected, so the check below passes only if the lambda ran
    // and stored LoadFont's result. The other tests set their flag up in the same way.
    bool ok = true;
    const Output output = Captured([&] { ok = fonts.LoadFont("Roboto", path); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(output.err, "Font file not found at path: " + path + "\n");
    EXPECT_EQ(output.out, "");
    // A failed first registration leaves no half-made record behind: looking the name up gives
    // null.
    EXPECT_EQ(FontRecord::Find(fonts, "Roboto"), nullptr);
}

TEST_F(FontManagerTest, EmptyOrForeignFilesAreRefusedSilently)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The three contents get past different simple checks: no bytes at all, 18 bytes of text, and
    // 4096 zeros, which are long enough for a font header but hold no valid one. Each case
    // registers under its own name, so no case can see a record of another.
    for (const Case& c : {Case{"empty", ""}, Case{"text", "not a font at all\n"},
                          Case{"zeros", std::string(4096, '\0')}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write(c.name, c.bytes).string();
        bool ok = true;
        const Output output = Captured([&] { ok = fonts.LoadFont(c.name, path); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(output.out, "");
        EXPECT_EQ(output.err, "");
        EXPECT_EQ(FontRecord::Find(fonts, c.name), nullptr);
    }
}

TEST_F(FontManagerTest, SuccessWritesTheWorkingDirectoryOnce)
{
    bool ok = false;
    const Output output = Captured([&] { ok = fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(output.out, CwdLine());
    EXPECT_EQ(output.err, "");
    const stbtt_fontinfo* font = FontRecord::Find(fonts, "Roboto");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(UnitsPerEm(font), 2048);
    // 0xE4 is the code point of a-umlaut, the same in Latin-1 and Unicode. stb_truetype returns
    // glyph index 0 for a character the font lacks, so anything else means the character map was
    // found and read.
    EXPECT_EQ(stbtt_FindGlyphIndex(font, 0xE4) != 0, true) << "Roboto has the letter \xE4";
}

TEST_F(FontManagerTest, ReRegistrationReplacesTheRecordInPlace)
{
    Captured([&] { ASSERT_TRUE(fonts.LoadFont("Main", ROBOTO_BOLD_FONT)); });
    const stbtt_fontinfo* before = FontRecord::Find(fonts, "Main");
    // The count is taken now because the record is overwritten in place: read through the same
    // pointer after the second registration, it would already be the new font's.
    const int robotoGlyphs = GlyphCount(before);

    Captured([&] { ASSERT_TRUE(fonts.LoadFont("Main", DEJAVU_SANS_FONT)); });
    const stbtt_fontinfo* after = FontRecord::Find(fonts, "Main");
    EXPECT_EQ(after, before) << "the record keeps its address";
    EXPECT_NE(GlyphCount(after), robotoGlyphs) << "and now describes the second font";
    EXPECT_EQ(UnitsPerEm(after), 2048);
    // Starting from 0, a positive advance shows that the metrics tables can be read through the
    // replaced record, not just the fields stored in it.
    int advance = 0;
    stbtt_GetCodepointHMetrics(after, 'M', &advance, nullptr);
    EXPECT_GT(advance, 0);
}

// A game's Load writes nothing on success; its handle, held across Unload, names no font until
// the name is loaded again, and then the new one.
TEST_F(FontManagerTest, AHandleHeldAcrossUnloadFollowsItsName)
{
    bool ok = false;
    const Output output = Captured([&] { ok = fonts.Load("Main", ROBOTO_BOLD_FONT); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, "");
    // The handle is taken once and never fetched again, so each later check on it shows what
    // Unload and the second Load did to a handle already given out.
    const Font held = fonts.Get("Main");
    ASSERT_TRUE(held);
    const int robotoGlyphs = GlyphCount(&FontRecord::Of(held)->info);

    // The first call has a font to remove and says so; the second finds none and returns false.
    EXPECT_TRUE(fonts.Unload("Main"));
    EXPECT_FALSE(fonts.Unload("Main"));
    EXPECT_FALSE(held);
    EXPECT_EQ(FontRecord::Of(held), nullptr);
    EXPECT_FALSE(fonts.GetFont("Main"));
    // Version 0 stands for a name without a font, whether it was unloaded, as here, or never
    // registered.
    EXPECT_EQ(fonts.GetFontVersion("Main"), 0u);

    ASSERT_TRUE(fonts.Load("Main", DEJAVU_SANS_FONT));
    ASSERT_TRUE(held);
    // Equality with a freshly fetched handle shows that the name got its old identity back, not a
    // second one beside it.
    EXPECT_EQ(fonts.GetFont("Main"), held);
    EXPECT_NE(GlyphCount(&FontRecord::Of(held)->info), robotoGlyphs);
}

TEST_F(FontManagerTest, FailedReRegistrationKeepsTheOldFontUsable)
{
    Captured([&] { ASSERT_TRUE(fonts.LoadFont("Main", ROBOTO_BOLD_FONT)); });
    const stbtt_fontinfo* before = FontRecord::Find(fonts, "Main");
    const int glyphs = GlyphCount(before);
    const std::string junk = dir.Write("junk.ttf", "junk").string();

    // The two attempts fail at different stages: the first has no file to open, the second reads a
    // file and finds no font in it. Neither may touch the record already there.
    Captured([&] {
        EXPECT_FALSE(fonts.LoadFont("Main", (dir.Path() / "missing.ttf").string()));
        EXPECT_FALSE(fonts.LoadFont("Main", junk));
    });
    const stbtt_fontinfo* after = FontRecord::Find(fonts, "Main");
    EXPECT_EQ(after, before);
    EXPECT_EQ(GlyphCount(after), glyphs);
    // The address and the glyph count could survive even if the font's bytes were gone. Reading an
    // advance goes through the bytes themselves, so they must still be held.
    int advance = 0;
    stbtt_GetCodepointHMetrics(after, 'A', &advance, nullptr);
    EXPECT_GT(advance, 0);
}

// What is derived from a font (the glyph atlases) is keyed on this: it must change with every
// registration, stay with a failed one, and never repeat, not even in another registry.
TEST_F(FontManagerTest, EveryRegistrationGetsAVersionNeverGivenBefore)
{
    // A second registry shows that versions are not counted per registry: if they were, the first
    // "Main" of each would get the same number.
    FontManager other;
    EXPECT_EQ(fonts.GetFontVersion("Main"), 0U);
    Captured([&] { ASSERT_TRUE(fonts.LoadFont("Main", ROBOTO_BOLD_FONT)); });
    const std::uint64_t first = fonts.GetFontVersion("Main");
    Captured([&] { ASSERT_TRUE(other.LoadFont("Main", ROBOTO_BOLD_FONT)); });
    Captured([&] { EXPECT_FALSE(fonts.LoadFont("Main", dir.Write("junk.ttf", "junk").string())); });
    EXPECT_EQ(fonts.GetFontVersion("Main"), first);
    // The same file under the same name still gets a new version, so the version marks the
    // registration and not the content.
    Captured([&] { ASSERT_TRUE(fonts.LoadFont("Main", ROBOTO_BOLD_FONT)); });
    const std::uint64_t second = fonts.GetFontVersion("Main");

    EXPECT_NE(first, 0U);
    EXPECT_NE(other.GetFontVersion("Main"), first);
    EXPECT_NE(second, first);
    EXPECT_NE(second, other.GetFontVersion("Main"));
    EXPECT_EQ(fonts.GetFontVersion("main"), 0U);
}

TEST_F(FontManagerTest, TheSameFileUnderTwoNamesIsHeldTwice)
{
    Captured([&] {
        ASSERT_TRUE(fonts.LoadFont("One", ROBOTO_BOLD_FONT));
        ASSERT_TRUE(fonts.LoadFont("Two", ROBOTO_BOLD_FONT));
    });
    const stbtt_fontinfo* one = FontRecord::Find(fonts, "One");
    const stbtt_fontinfo* two = FontRecord::Find(fonts, "Two");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    // Separate bytes keep the names independent: replacing the font of one cannot pull the data
    // from under the other.
    EXPECT_NE(one->data, two->data) << "each name holds its own bytes";
}

TEST_F(FontManagerTest, NamesAreCaseSensitive)
{
    Captured([&] { ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT)); });
    // The lookups are repeated so that one which left an entry behind for a missing name would
    // show in a later round.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FontRecord::Find(fonts, "roboto"), nullptr);
        EXPECT_EQ(FontRecord::Find(fonts, ""), nullptr);
        EXPECT_EQ(FontRecord::Find(fonts, "Roboto "), nullptr);
    }
    Captured([&] { EXPECT_TRUE(fonts.LoadFont("roboto", ROBOTO_BOLD_FONT)); });
    ASSERT_NE(FontRecord::Find(fonts, "roboto"), nullptr);
    EXPECT_NE(FontRecord::Find(fonts, "roboto"), FontRecord::Find(fonts, "Roboto"));
}

// Not on Windows: it refuses to remove a process's working directory, and under Wine a process
// that has been in a directory whose path is longer than MAX_PATH ends with status 1 whatever it
// returns, so neither way of losing the working directory can be tested there.
#if !defined(_WIN32)
TEST_F(FontManagerTest, UnobtainableWorkingDirectoryIsReportedReadably)
{
    // A working directory whose path exceeds the 1024-character buffer.
    const fs::path start = fs::current_path();
    fs::path deep = dir.Path();
    // Each round adds 101 characters, a separator and a 100-character name. From a 20-character
    // directory the path reaches 1030, which is still within 1100, and then 1131, where the loop
    // ends. The length is built from many components because file systems commonly limit a single
    // name to 255 bytes.
    while (deep.string().size() <= 1100) {
        deep /= std::string(100, 'd');
    }
    fs::create_directories(deep);
    // This changes the directory of the whole process. The checks up to the restoring call are
    // EXPECTs, which do not leave the test early, and the font's path has to work from any
    // directory.
    fs::current_path(deep);
    bool ok = false;
    const Output tooLong = Captured([&] { ok = fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT); });
    // The line is only information: the font is registered even when the directory cannot be
    // named.
    EXPECT_TRUE(ok);
    EXPECT_EQ(tooLong.out,
              "Current working directory: (unavailable: Numerical result out of range)\n");

    // A working directory that has been removed.
    const fs::path gone = dir.Path() / "gone";
    fs::create_directories(gone);
    fs::current_path(gone);
    // Linux lets a process's current directory be removed; asking for its path afterwards fails
    // with ENOENT, whose text is expected below.
    fs::remove(gone);
    const Output removed = Captured([&] { ok = fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT); });
    fs::current_path(start);
    EXPECT_TRUE(ok);
    EXPECT_EQ(removed.out, "Current working directory: (unavailable: No such file or directory)\n");
}
#endif

TEST_F(FontManagerTest, PathsThatAreNoOrdinaryFontFileEndAtOnce)
{
    struct Case {
        const char* name;
        // A function rather than a finished path, so that each file, link or FIFO is made only
        // when its case runs.
        std::function<std::string()> makePath;
        // Whether the path line is written; otherwise the file is refused silently.
        bool notFound;
    };
    std::vector<Case> cases{
        {"a directory", [this] { return dir.Path().string(); }, true},
        {"a 2 GiB sparse file, refused unread",
         [this] {
             const fs::path big = dir.Path() / "big.ttf";
             // The temporary stream is closed at the end of this statement, before the file is
             // resized.
             std::ofstream(big).put('\0');
             // 2 << 30 is 2147483648, one more than a 32-bit int can hold, hence the wider type
             // for the shift. Growing the file leaves a hole, so where sparse files are supported
             // it takes almost no disk space.
             fs::resize_file(big, std::uintmax_t{2} << 30);
             return big.string();
         },
         false},
    };
#if defined(_WIN32)
    cases.push_back({"the NUL device", [] { return std::string("NUL"); }, true});
#else
    const auto link = [this](const char* target, const char* name) {
        fs::create_symlink(target, dir.Path() / name);
        return (dir.Path() / name).string();
    };
    cases.insert(cases.end(), {
                                  {"a FIFO, which would block the open",
                                   [this] {
                                       const fs::path fifo = dir.Path() / "fifo.ttf";
                                       // The owner may read and write it, so permissions cannot be
                                       // the reason for the refusal. Nothing opens the other end,
                                       // so a plain blocking open for reading would wait forever
                                       // and hang the test.
                                       EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
                                       return fifo.string();
                                   },
                                   true},
                                  {"a link to /dev/zero, which reads without end",
                                   [&link] { return link("/dev/zero", "zero.ttf"); }, true},
                                  {"a link to /dev/urandom",
                                   [&link] { return link("/dev/urandom", "random.ttf"); }, true},
                                  {"/proc/self/mem, whose reads fail",
                                   [] { return std::string("/proc/self/mem"); }, false},
                              });
    // Root opens whatever the permissions say.
    if (geteuid() != 0) {
        cases.push_back({"a file that may not be read, which cannot be opened",
                         [this] {
                             const fs::path locked = dir.Write("locked.ttf", "junk");
                             fs::permissions(locked, fs::perms::none);
                             return locked.string();
                         },
                         true});
    }
#endif
    // All cases use the same name, which must still be without a record after each of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.makePath();
        bool ok = true;
        const Output output = Captured([&] { ok = fonts.LoadFont("Roboto", path); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(output.err, c.notFound ? "Font file not found at path: " + path + "\n" : "");
        EXPECT_EQ(output.out, "");
        EXPECT_EQ(FontRecord::Find(fonts, "Roboto"), nullptr);
    }
}

// Windows's C++ runtime here (MinGW's libstdc++) makes no symbolic links.
#if !defined(_WIN32)
TEST_F(FontManagerTest, ALinkToAFontIsFollowed)
{
    // Here the link leads to a regular file and loads like the file itself, unlike the links to
    // devices above, so it is the target that decides.
    const fs::path link = dir.Path() / "linked.ttf";
    fs::create_symlink(ROBOTO_BOLD_FONT, link);
    bool ok = false;
    const Output output = Captured([&] { ok = fonts.LoadFont("Roboto", link.string()); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(output.out, CwdLine());
    EXPECT_NE(FontRecord::Find(fonts, "Roboto"), nullptr);
}
#endif

namespace {

std::vector<unsigned char> FileBytes(const std::string& path)
{
    // Binary mode keeps Windows from translating line ends inside the font. A file that cannot be
    // opened gives an empty vector, which is why the caller checks for that first.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

// The records point into bytes the registry holds: a copy would share them and outlive them.
static_assert(!std::is_copy_constructible_v<FontManager> &&
              !std::is_copy_assignable_v<FontManager>);

// From memory, as from a file: the font is the same, and bad bytes are refused with the game's
// one line, leaving the earlier font of the name as it was.
TEST_F(FontManagerTest, LoadsFromMemoryAsFromAFile)
{
    const std::vector<unsigned char> roboto = FileBytes(ROBOTO_BOLD_FONT);
    ASSERT_FALSE(roboto.empty());
    bool ok = false;
    Output output = Captured([&] { ok = fonts.LoadFromMemory("Main", roboto); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(output.out, "");
    EXPECT_EQ(output.err, "");
    const stbtt_fontinfo* font = FontRecord::Find(fonts, "Main");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(UnitsPerEm(font), 2048);
    EXPECT_NE(font->data, roboto.data()) << "the registry holds its own copy";
    const std::uint64_t version = fonts.GetFontVersion("Main");

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const char* const notAFont = "not a usable font (damaged, or not TrueType/OpenType)";
    // The last case keeps the real font's first 1000 bytes, so it begins as a valid font does and
    // must be refused for what is missing after that.
    const std::vector<Case> refused = {
        {"no bytes", {}, "it is empty"},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, notAFont},
        {"a font cut short", {roboto.begin(), roboto.begin() + 1000}, notAFont},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that the messages compared below are this case's alone.
        SdlLogCapture log;
        output = Captured([&] { ok = fonts.LoadFromMemory("Main", c.bytes); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(output.out, "");
        EXPECT_EQ(output.err, "");
        // The reason goes to SDL's log while both streams stay empty, with "(memory)" standing
        // where a file would have its path.
        EXPECT_EQ(log.Messages(),
                  std::vector<std::string>{std::string("Font \"Main\" not loaded from (memory): ") +
                                           c.reason});
        // The pointer, the version and the units per em are all those of the first load, so
        // anything derived from the font stays valid after a refusal.
        EXPECT_EQ(FontRecord::Find(fonts, "Main"), font);
        EXPECT_EQ(fonts.GetFontVersion("Main"), version);
        EXPECT_EQ(UnitsPerEm(font), 2048);
        EXPECT_EQ(FontRecord::Find(fonts, "Other"), nullptr);
    }
}
