// FontManager: reads font files, hands them to stb_truetype and reports the working directory.
#include "pinewhistle/systems/text/FontManager.h"

#include "platform/Utf8Path.h"
#include "platform/WorkingDirectory.h"
#include "systems/text/FontValidator.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>

namespace pinewhistle {

namespace {

constexpr std::size_t kCwdBufferSize = 1024;
// No font comes near this; a file this large is refused unread, like a damaged one.
constexpr std::uintmax_t kMaxFontFileBytes = std::uintmax_t{1} << 30;

// Shared by every registry, so that a version never names two fonts, even in two registries.
std::uint64_t NextFontVersion()
{
    static std::atomic<std::uint64_t> lastVersion{0};
    return ++lastVersion;
}

// The working directory as the OS reports it into a 1024-character buffer, or a readable note
// of why it could not be obtained (a longer path, or a directory that no longer exists).
std::string CurrentWorkingDirectory()
{
    char cwd[kCwdBufferSize];
    if (GetWorkingDirectory(cwd, kCwdBufferSize) == nullptr) {
        return std::string("(unavailable: ") + std::strerror(errno) + ")";
    }
    return cwd;
}

// The size of the file at path when it is a regular file (a link is followed); empty for
// anything else, such as a directory, a FIFO or a device, which is never opened: opening a FIFO
// blocks, and a device can read without end.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

// The whole file in one read of the size it had when asked; empty when the read comes up
// short or fails (istream::read reports a failing read in the stream's state, never by
// throwing).
std::vector<unsigned char> ReadWhole(std::ifstream& file, std::uintmax_t size)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!file || static_cast<std::uintmax_t>(file.gcount()) != size) {
        bytes.clear();
    }
    return bytes;
}

} // namespace

bool FontManager::LoadFont(const std::string& name, const std::string& path)
{
    const std::filesystem::path filePath = PathFromUtf8(path);
    const std::optional<std::uintmax_t> size = RegularFileSize(filePath);
    std::ifstream file;
    if (size) {
        file.open(filePath, std::ios::binary);
    }
    if (!size || !file) {
        std::cerr << "Font file not found at path: " << path << std::endl;
        return false;
    }
    if (*size >= kMaxFontFileBytes) {
        return false;
    }
    std::vector<unsigned char> buffer = ReadWhole(file, *size);

    stbtt_fontinfo font;
    // stb_truetype trusts every offset in the file: a damaged one is refused before it reads.
    if (buffer.empty() || !FontValidator::IsSafe(buffer) ||
        stbtt_InitFont(&font, buffer.data(), 0) == 0) {
        return false;
    }
    // Moving the vector keeps its storage, so the record initialised above stays valid.
    fontBuffers[name] = std::move(buffer);
    fonts[name] = font;
    versions[name] = NextFontVersion();

    // Flushed at once: a launcher or a log reading a pipe sees it while the game runs.
    std::cout << "Current working directory: " << CurrentWorkingDirectory() << std::endl;
    return true;
}

const stbtt_fontinfo* FontManager::GetFont(const std::string& name) const
{
    const auto entry = fonts.find(name);
    return entry == fonts.end() ? nullptr : &entry->second;
}

std::uint64_t FontManager::GetFontVersion(const std::string& name) const
{
    const auto entry = versions.find(name);
    return entry == versions.end() ? 0 : entry->second;
}

} // namespace pinewhistle
