// FontManager: reads font files, hands them to stb_truetype and reports the working directory.
#include "pinewhistle/text/FontManager.h"

#include "pinewhistle/core/FileLimits.h"

#include "diagnostics/Refusal.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"
#include "platform/WorkingDirectory.h"
#include "text/FontRecord.h"
#include "text/FontValidator.h"
#include "text/StbTrueType.h"

#include <SDL3/SDL_log.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

namespace pinewhistle {

namespace {

constexpr const char* kKind = "Font";
constexpr std::size_t kCwdBufferSize = 1024;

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

} // namespace

Font::operator bool() const
{
    return FontRecord::Of(*this) != nullptr;
}

FontManager::FontManager() = default;

FontManager::~FontManager() = default;

bool FontManager::Load(const std::string& name, const std::string& path)
{
    std::string refusal;
    if (!LoadExplained(name, path, refusal)) {
        SDL_Log("%s", refusal.c_str());
        return false;
    }
    return true;
}

bool FontManager::LoadExplained(const std::string& name, const std::string& path,
                                std::string& refusal)
{
    const std::string resolved = AssetPaths::Resolve(path);
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadRegularFile(resolved, FileLimits::kFont, bytes, reason)) {
        refusal = RefusalLine(kKind, name, resolved, reason);
        return false;
    }
    if (!LoadBytes(name, resolved, std::move(bytes), refusal)) {
        return false;
    }
    files.Loaded(name, resolved);
    return true;
}

bool FontManager::LoadFromMemory(const std::string& name, std::span<const unsigned char> bytes)
{
    std::string refusal;
    if (bytes.size() >= FileLimits::kFont) {
        refusal = RefusalLine(kKind, name, kMemorySource, TooLargeInMemory(FileLimits::kFont));
    } else if (LoadBytes(name, kMemorySource, {bytes.begin(), bytes.end()}, refusal)) {
        files.Forget(name);
        return true;
    }
    SDL_Log("%s", refusal.c_str());
    return false;
}

bool FontManager::LoadBytes(const std::string& name, const std::string& source,
                            std::vector<unsigned char> bytes, std::string& refusal)
{
    const std::string reason = Register(name, std::move(bytes));
    if (!reason.empty()) {
        refusal = RefusalLine(kKind, name, source, reason);
        return false;
    }
    return true;
}

bool FontManager::Unload(const std::string& name)
{
    const auto entry = fonts.find(name);
    if (entry == fonts.end() || !entry->second->loaded) {
        return false;
    }
    // The record stays, empty but for its name, so that handles of the name are safe to hold.
    FontRecord& record = *entry->second;
    record.info = {};
    record.version = 0;
    record.coversUnicode = false;
    record.coversEveryGlyph = false;
    record.loaded = false;
    fontBuffers.erase(name);
    files.Forget(name);
    return true;
}

Font FontManager::Get(const std::string& name) const
{
    const Font font = GetFont(name);
    if (!font) {
        ReportMissingOnce(kKind, name, reportedMissing);
    }
    return font;
}

// The program's stated lines: the path line where the file cannot be opened, nothing where it
// can but is too large, cannot be read or is no usable font, and the working directory after a
// registration.
bool FontManager::LoadFont(const std::string& name, const std::string& path)
{
    const std::string resolved = AssetPaths::Resolve(path);
    std::vector<unsigned char> bytes;
    std::string reason;
    ReadFailure failure = ReadFailure::NotOpened;
    if (!ReadRegularFile(resolved, FileLimits::kFont, bytes, reason, &failure)) {
        if (failure == ReadFailure::NotOpened) {
            std::cerr << "Font file not found at path: " << resolved << std::endl;
        }
        return false;
    }
    if (!Register(name, std::move(bytes)).empty()) {
        return false;
    }
    files.Loaded(name, resolved);
    // Flushed at once: a launcher or a log reading a pipe sees it while the game runs.
    std::cout << "Current working directory: " << CurrentWorkingDirectory() << std::endl;
    return true;
}

// The record is parsed on the bytes before they move into the table: moving the vector keeps its
// storage, so the record stays valid, and a refusal leaves both tables as they were.
std::string FontManager::Register(const std::string& name, std::vector<unsigned char> bytes)
{
    stbtt_fontinfo font;
    if (bytes.empty()) {
        return "it is empty";
    }
    // stb_truetype trusts every offset in the file: a damaged one is refused before it reads.
    if (!FontValidator::IsSafe(bytes) || stb::InitFont(&font, bytes.data()) == 0) {
        return "not a usable font (damaged, or not TrueType/OpenType)";
    }
    const bool coversUnicode = FontValidator::CoversUnicode(bytes);
    const bool coversEveryGlyph = coversUnicode && FontValidator::CoversEveryGlyph(bytes);
    fontBuffers[name] = std::move(bytes);
    std::unique_ptr<FontRecord>& record = fonts[name];
    if (!record) {
        record = std::make_unique<FontRecord>();
        record->name = name;
    }
    record->info = font;
    record->version = NextFontVersion();
    record->coversUnicode = coversUnicode;
    record->coversEveryGlyph = coversEveryGlyph;
    record->loaded = true;
    return {};
}

Font FontManager::GetFont(const std::string& name) const
{
    const auto entry = fonts.find(name);
    return entry == fonts.end() || !entry->second->loaded ? Font{} : Font{entry->second.get()};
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
