// Paths in UTF-8 through the engine's file and working-directory calls, in folders whose names
// the ANSI code pages of Windows cannot spell (the Windows build runs this under Wine).
#include "platform/Utf8Path.h"
#include "platform/WorkingDirectory.h"

#include "pinewhistle/text/FontManager.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

using namespace pinewhistle;

namespace {

namespace fs = std::filesystem;

// A Latin-1 letter, which a Western code page has but others lack, Japanese with a snowman,
// which no single code page holds, and a note outside the Basic Multilingual Plane (two UTF-16
// units on Windows).
constexpr std::u8string_view kFolderNames[] = {u8"Jürgen", u8"日本 ☃", u8"🎵 four-byte"};

// The bytes of UTF-8 text, as the engine's interface takes them.
std::string Utf8(std::u8string_view text)
{
    return {text.begin(), text.end()};
}

// A folder of the name inside the temporary directory, made through the wide API on Windows.
fs::path MakeFolder(const TempDirectory& directory, std::u8string_view name)
{
    const fs::path folder = directory.Path() / fs::path(name);
    fs::create_directories(folder);
    return folder;
}

// Back to the working directory the test started in, before its temporary folder is removed.
class WorkingDirectoryRestored {
public:
    WorkingDirectoryRestored() : previous(fs::current_path()) {}
    ~WorkingDirectoryRestored() { fs::current_path(previous); }
    WorkingDirectoryRestored(const WorkingDirectoryRestored&) = delete;
    WorkingDirectoryRestored& operator=(const WorkingDirectoryRestored&) = delete;

private:
    fs::path previous;
};

} // namespace

TEST(Utf8Path, FontInANonAsciiFolderLoadsByItsUtf8Path)
{
    for (const std::u8string_view name : kFolderNames) {
        SCOPED_TRACE(Utf8(name));
        TempDirectory directory;
        const fs::path font = MakeFolder(directory, name) / "Roboto-Bold.ttf";
        fs::copy_file(ROBOTO_BOLD_FONT, font);

        FontManager fonts;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool loaded = fonts.LoadFont("Roboto", Utf8(font.u8string()));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(loaded);
    }
}

TEST(Utf8Path, MissingFontInANonAsciiFolderIsNamedInUtf8)
{
    for (const std::u8string_view name : kFolderNames) {
        SCOPED_TRACE(Utf8(name));
        TempDirectory directory;
        const std::string path = Utf8((MakeFolder(directory, name) / "missing.ttf").u8string());

        FontManager fonts;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fonts.LoadFont("Roboto", path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Font file not found at path: " + path + "\n");
    }
}

TEST(WorkingDirectory, NonAsciiFolderComesBackInUtf8AndATooSmallBufferIsRefused)
{
    for (const std::u8string_view name : kFolderNames) {
        SCOPED_TRACE(Utf8(name));
        TempDirectory directory;
        const fs::path folder = MakeFolder(directory, name);
        const WorkingDirectoryRestored restored;
        fs::current_path(folder);

        char buffer[1024];
        ASSERT_EQ(GetWorkingDirectory(buffer, sizeof buffer), buffer);
        const std::string cwd = buffer;
        EXPECT_TRUE(cwd.ends_with(Utf8(name))) << cwd;
        EXPECT_TRUE(fs::equivalent(PathFromUtf8(cwd), folder)) << cwd;

        // Room for every byte but the terminating zero: refused, as getcwd refuses it, even
        // where the UTF-16 form would have fitted.
        errno = 0;
        EXPECT_EQ(GetWorkingDirectory(buffer, cwd.size()), nullptr);
        EXPECT_EQ(errno, ERANGE) << std::strerror(errno);
    }
}
