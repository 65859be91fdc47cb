/// @class pinewhistle::FontManager
/// Named TrueType/OpenType fonts held in memory. Each name has the complete bytes of its font
/// and a parsed record that points into them; the bytes live until the name is unloaded or the
/// registry is destroyed, and a name keeps its record's address for the registry's life (loaded
/// again, unloaded, loaded again). The registry is neither copied nor moved: the records, and
/// every Font handed out, refer to what it holds.
///
/// Two families of verbs: a game's (Load, LoadFromMemory, Unload, Get), which report a refusal
/// as one line in English in SDL's log, and the program's (LoadFont, GetFont) with its stated
/// lines on the standard streams.
#pragma once

#include "pinewhistle/core/LoadedFiles.h"
#include "pinewhistle/text/Font.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

    /// A game's verbs. Reads the file whole and registers it under name, replacing an earlier
    /// font of that name in place (handles of the name then draw the new one). A relative path
    /// follows EngineSettings::assetRoot. A refusal (no regular file there, empty, 1 GiB or
    /// larger, unreadable, not a usable font) is one line in SDL's log, such as "Font "Roboto" not
    /// loaded from Assets/Roboto.ttf: no regular file there", the answer false and the registry as
    /// it was: an earlier font of that name stays. Nothing is written on success.
    [[nodiscard]] bool Load(const std::string& name, const std::string& path);
    /// Registers a copy of bytes (a whole font file) under name as Load does; its refusals name
    /// "(memory)". The caller's bytes are not kept.
    [[nodiscard]] bool LoadFromMemory(const std::string& name,
                                      std::span<const unsigned char> bytes);
    /// Releases the font's bytes; false when no font is loaded under name. Handles of the name
    /// stay safe to hold: they then draw and measure nothing (as the empty handle does) until a
    /// font is loaded under the name again, which they then name. Fallbacks set for the name stay.
    bool Unload(const std::string& name);
    /// The handle of the font loaded under name; the empty handle, after one line in SDL's log
    /// the first time the name is asked for ("Font "Roboto" not found: ..."), when there is none.
    /// Never adds an entry.
    Font Get(const std::string& name) const;

    /// The program's verb. Reads the file whole and registers it under name, as Load does, with
    /// the program's stated lines: "Font file not found at path: <path>" to standard error when
    /// the path names no regular file (a directory, a FIFO or a device is never opened) or the
    /// file cannot be opened, and "Current working directory: <cwd>" to standard output on
    /// success, flushed. A file that is empty, 1 GiB or larger (refused unread), unreadable or
    /// not a usable font is refused silently. On failure the registry is left exactly as it was.
    /// The path and the working directory written are UTF-8 on every system, Windows too; the
    /// path is the one opened, placed by EngineSettings::assetRoot as Load places it (the
    /// program's settings keep the working directory, so it is the path as passed).
    [[nodiscard]] bool LoadFont(const std::string& name, const std::string& path);

    /// The handle of the font registered under name, empty when there is none, without a line:
    /// the program's lookup. Never adds an entry; the same name gives an equal handle for the
    /// registry's life, naming the newest font registered under it.
    Font GetFont(const std::string& name) const;

    /// A number that names the font now registered under name, 0 when there is none. Every
    /// registration gets a new one, never given twice in the process by any registry, so
    /// whatever was derived from a font (a glyph atlas, say) can tell that its record, which
    /// keeps its address, now describes other bytes.
    std::uint64_t GetFontVersion(const std::string& name) const;

    /// Gives the UTF-8 text calls fonts to take a code point from when the font registered
    /// under name has no glyph for it: the first of them, in this order, that has one. The
    /// names are looked up at each draw, so they may be registered before or after; a name not
    /// registered then is passed over. An empty list removes them. Replaces earlier fallbacks.
    void SetFallbacks(const std::string& name, std::vector<std::string> fallbackNames);
    /// The fallbacks set for name, empty when there are none.
    const std::vector<std::string>& GetFallbacks(const std::string& name) const;

    /// The fonts now registered from files (by Load, LoadFont or start-up), each with its path:
    /// what the engine's asset reload watches (EngineSettings::reloadAssets).
    const LoadedFiles& GetLoadedFiles() const { return files; }

private:
    friend class StartUpSteps;

    // Load without its log line: on failure refusal holds the line (start-up writes it to
    // standard error as its own failure).
    [[nodiscard]] bool LoadExplained(const std::string& name, const std::string& path,
                                     std::string& refusal);
    [[nodiscard]] bool LoadBytes(const std::string& name, const std::string& source,
                                 std::vector<unsigned char> bytes, std::string& refusal);
    // Empty when the bytes were registered, else why not.
    [[nodiscard]] std::string Register(const std::string& name, std::vector<unsigned char> bytes);

    // Declared first so that it is destroyed last: no record outlives its bytes.
    std::unordered_map<std::string, std::vector<unsigned char>> fontBuffers;
    // Each name's record, held apart so that its address survives the table's growth.
    std::unordered_map<std::string, std::unique_ptr<FontRecord>> fonts;
    std::unordered_map<std::string, std::vector<std::string>> fallbacks;
    // The names Get has reported missing, each once.
    mutable std::unordered_set<std::string> reportedMissing;
    LoadedFiles files;
};

} // namespace pinewhistle
