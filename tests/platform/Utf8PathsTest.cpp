// Paths are UTF-8 in the engine's interface on every system: a font in a folder named in another
// script is found, and the working-directory line names that folder in UTF-8. On Windows (the
// suite under Wine) this is where the C++ library's narrow file names, in the ANSI code page,
// would miss the file and print question marks.
#include "pinewhistle/systems/text/FontManager.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace pinewhistle;

namespace {

namespace fs = std::filesystem;

fs::path FromUtf8(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ToUtf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

TEST(Utf8Paths, AFontInAFolderOfAnyScriptIsFoundAndItsFolderPrintedInUtf8)
{
    const char* const folders[] = {
        "plain",
        "J\xC3\xBCrgen",                         // Jürgen: Latin-1 has it, the code page may
        "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x98\x83", // 日本 ☃: no ANSI code page has all three
        "\xF0\x9F\x8E\xB5 four-byte",            // 🎵: outside the Basic Multilingual Plane
    };
    const fs::path start = fs::current_path();
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        TempDirectory dir;
        const fs::path where = dir.Path() / FromUtf8(folder);
        fs::create_directories(where);
        fs::copy_file(ROBOTO_BOLD_FONT, where / "Roboto-Bold.ttf");
        fs::current_path(where);

        FontManager fonts;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool loaded = fonts.LoadFont("Roboto", ToUtf8(where / "Roboto-Bold.ttf"));
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        fs::current_path(start);

        EXPECT_TRUE(loaded) << err;
        EXPECT_TRUE(fonts.GetFont("Roboto"));
        EXPECT_EQ(out, "Current working directory: " + ToUtf8(fs::canonical(where)) + "\n");
    }
}

TEST(Utf8Paths, APathThatIsNoUtf8IsNotFound)
{
    // A Latin-1 "ü" alone is no UTF-8; refused with the one line, whatever the system.
    const std::string latin1 = "J\xFCrgen/Roboto-Bold.ttf";
    FontManager fonts;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fonts.LoadFont("Roboto", latin1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Font file not found at path: " + latin1 + "\n");
    EXPECT_FALSE(fonts.GetFont("Roboto"));
}
