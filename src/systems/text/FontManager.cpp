// FontManager: reads font files, hands them to stb_truetype and reports the working directory.
#include "pinewhistle/systems/text/FontManager.h"

#include "platform/Utf8Path.h"
#include "platform/WorkingDirectory.h"
#include "systems/text/FontRecord.h"
#include "systems/text/FontValidator.h"
#include "systems/text/StbTrueType.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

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

FontManager::FontManager() = default;

FontManager::~FontManager() = default;

bool FontManager::LoadFont(const std::string& name, const std::string& path)
{
    const std::optional<std::uintmax_t> size = RegularFileSize(PathFromUtf8(path));
    std::ifstream file;
    if (size) {
        file.open(PathFromUtf8(path), std::ios::binary);
    }
    if (!size || !file) {
        std::cerr << "Font file not found at path: " << path << std::endl;
        return false;
    }
    if (*size >= kMaxFontFileBytes || !Register(name, ReadWhole(file, *size))) {
        return false;
    }
    // Flushed at once: a launcher or a log reading a pipe sees it while the game runs.
    std::cout << "Current working directory: " << CurrentWorkingDirectory() << std::endl;
    return true;
}

bool FontManager::LoadFontFromMemory(const std::string& name, std::span<const unsigned char> bytes)
{
    return bytes.size() < kMaxFontFileBytes &&
           Register(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// The record is parsed on the bytes before they move into the table: moving the vector keeps its
// storage, so the record stays valid, and a refusal leaves both tables as they were.
bool FontManager::Register(const std::string& name, std::vector<unsigned char> bytes)
{
    stbtt_fontinfo font;
    // stb_truetype trusts every offset in the file: a damaged one is refused before it reads.
    if (bytes.empty() || !FontValidator::IsSafe(bytes) || stb::InitFont(&font, bytes.data()) == 0) {
        return false;
    }
    const bool coversUnicode = FontValidator::CoversUnicode(bytes);
    fontBuffers[name] = std::move(bytes);
    std::unique_ptr<FontRecord>& record = fonts[name];
    if (!record) {
        record = std::make_unique<FontRecord>();
        record->name = name;
    }
    record->info = font;
    record->version = NextFontVersion();
    record->coversUnicode = coversUnicode;
    return true;
}

Font FontManager::GetFont(const std::string& name) const
{
    const auto entry = fonts.find(name);
    return entry == fonts.end() ? Font{} : Font{entry->second.get()};
}

std::uint64_t FontManager::GetFontVersion(const std::string& name) const
{
    const FontRecord* record = FontRecord::Of(GetFont(name));
    return record != nullptr ? record->version : 0;
}

void FontManager::SetFallbacks(const std::string& name, std::vector<std::string> fallbackNames)
{
    if (fallbackNames.empty()) {
        fallbacks.erase(name);
        return;
    }
    fallbacks[name] = std::move(fallbackNames);
}

const std::vector<std::string>& FontManager::GetFallbacks(const std::string& name) const
{
    static const std::vector<std::string> kNone;
    const auto entry = fallbacks.find(name);
    return entry == fallbacks.end() ? kNone : entry->second;
}

} // namespace pinewhistle
