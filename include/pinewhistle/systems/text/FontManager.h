/// @class pinewhistle::FontManager
/// Named TrueType/OpenType fonts held in memory. Each name has the complete bytes of its font
/// and a parsed record that points into them; both live until the registry is destroyed, and a
/// name registered again keeps its record's address. The registry is neither copied nor moved:
/// the records, and every Font handed out, refer to the bytes it holds.
#pragma once

#include "pinewhistle/systems/text/Font.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

class FontManager {
public:
    /// An empty registry.
    FontManager();
    /// Releases every font; Font handles into this registry must not be used afterwards.
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    /// Reads the file whole and registers it under name, replacing an earlier font of that name
    /// in place. Writes "Font file not found at path: <path>" to standard error when the path
    /// names no regular file (a directory, a FIFO or a device is never opened) or the file
    /// cannot be opened, and "Current working directory: <cwd>" to standard output on success,
    /// flushed. A file that is empty, 1 GiB or larger (refused unread), unreadable or not a
    /// usable font is refused silently. On failure the registry is left exactly as it was.
    /// The path and the working directory written are UTF-8 on every system, Windows too.
    [[nodiscard]] bool LoadFont(const std::string& name, const std::string& path);

    /// Registers a copy of bytes (a whole font file) under name, as LoadFont registers a file's
    /// bytes: the same refusals (empty, 1 GiB or larger, not a usable font; silent, the registry
    /// as it was), and no line on either stream, since no file is involved. The caller's bytes
    /// are not kept.
    [[nodiscard]] bool LoadFontFromMemory(const std::string& name,
                                          std::span<const unsigned char> bytes);

    /// The handle of the font registered under name, empty when there is none. Never adds an
    /// entry; the same name gives an equal handle for the registry's life, naming the newest font
    /// registered under it.
    Font GetFont(const std::string& name) const;

    /// A number that names the font now registered under name, 0 when there is none. Every
    /// registration gets a new one, never given twice in the process by any registry, so
    /// whatever was derived from a font (a glyph atlas, say) can tell that its record, which
    /// keeps its address, now describes other bytes.
    std::uint64_t GetFontVersion(const std::string& name) const;

private:
    [[nodiscard]] bool Register(const std::string& name, std::vector<unsigned char> bytes);

    // Declared first so that it is destroyed last: no record outlives its bytes.
    std::unordered_map<std::string, std::vector<unsigned char>> fontBuffers;
    // Each name's record, held apart so that its address survives the table's growth.
    std::unordered_map<std::string, std::unique_ptr<FontRecord>> fonts;
};

} // namespace pinewhistle
