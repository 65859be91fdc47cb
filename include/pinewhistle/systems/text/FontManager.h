/// @class pinewhistle::FontManager
/// Named TrueType/OpenType fonts held in memory. Each record points into the bytes stored under
/// the same name; both live until the registry is destroyed.
#pragma once

#include <stb/stb_truetype.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

class FontManager {
public:
    /// Reads the file whole and registers it under name, replacing an earlier font of that name
    /// in place. Writes "Font file not found at path: <path>" to standard error when the path
    /// names no regular file (a directory, a FIFO or a device is never opened) or the file
    /// cannot be opened, and "Current working directory: <cwd>" to standard output on success,
    /// flushed. A file that is empty, 1 GiB or larger (refused unread), unreadable or not a
    /// usable font is refused silently. On failure the registry is left exactly as it was.
    /// The path and the working directory written are UTF-8 on every system, Windows too.
    [[nodiscard]] bool LoadFont(const std::string& name, const std::string& path);

    /// The record registered under name, or null. Never adds an entry; the address stays valid
    /// for the registry's life and describes the newest font registered under that name.
    const stbtt_fontinfo* GetFont(const std::string& name) const;

    /// A number that names the font now registered under name, 0 when there is none. Every
    /// registration gets a new one, never given twice in the process by any registry, so
    /// whatever was derived from a font (a glyph atlas, say) can tell that its record, which
    /// keeps its address, now describes other bytes.
    std::uint64_t GetFontVersion(const std::string& name) const;

private:
    // Declared first so that it is destroyed last: no record outlives its bytes.
    std::unordered_map<std::string, std::vector<unsigned char>> fontBuffers;
    std::unordered_map<std::string, stbtt_fontinfo> fonts;
    std::unordered_map<std::string, std::uint64_t> versions;
};

} // namespace pinewhistle
