// What the font registry keeps per name beside the font's bytes: stb_truetype's parsed record,
// by value, and the version of the registration. Private to the engine and its tests, so that no
// stb_truetype type reaches a game; a Font handle is the address of one of these.
#pragma once

#include "pinewhistle/text/Font.h"
#include "pinewhistle/text/FontManager.h"

#include <stb/stb_truetype.h>

#include <cstdint>
#include <string>

namespace pinewhistle {

struct FontRecord {
    // Points into the bytes the registry holds under the same name.
    stbtt_fontinfo info{};
    // FontManager::GetFontVersion's number for this registration.
    std::uint64_t version = 0;
    // FontValidator::CoversUnicode's verdict: without it the UTF-8 path takes only code points
    // up to U+00FF from the font, and does not kern it.
    bool coversUnicode = false;
    // FontValidator::CoversEveryGlyph's verdict: without it the shaper sets the font's runs one
    // glyph per code point, since a glyph its GSUB table substitutes was never checked.
    bool coversEveryGlyph = false;
    // The name it is registered under, for what takes a handle where a name is kept (TextBlock)
    // or looked up (the fallbacks).
    std::string name;
    // False once the name is unloaded: the record stays for the handles that refer to it, which
    // then name no font.
    bool loaded = false;

    // The record a handle refers to; null for the empty handle and a name unloaded since.
    static const FontRecord* Of(Font font)
    {
        return font.record != nullptr && font.record->loaded ? font.record : nullptr;
    }
    // The parsed record registered under name in fonts, or null.
    static const stbtt_fontinfo* Find(const FontManager& fonts, const std::string& name)
    {
        const FontRecord* record = Of(fonts.GetFont(name));
        return record != nullptr ? &record->info : nullptr;
    }
};

} // namespace pinewhistle
