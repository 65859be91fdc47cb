// HarfBuzz's view of the fonts a layout shapes with: one hb_font per registered font, made on
// its first use from the bytes the registry holds (not copied) and kept for the layouts after.
// A font is known by its bytes' address and registration version together, so that a font
// registered anew, even at the same address, gets a face of its own.
#pragma once

#include <stb/stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct hb_font_t;

namespace pinewhistle {

class HarfBuzzFonts {
public:
    HarfBuzzFonts() = default;
    ~HarfBuzzFonts();
    HarfBuzzFonts(const HarfBuzzFonts&) = delete;
    HarfBuzzFonts& operator=(const HarfBuzzFonts&) = delete;

    // The HarfBuzz font of the parsed font, its positions in font units; never null (HarfBuzz
    // answers an empty font for bytes it cannot read). Valid until the next call.
    hb_font_t* Of(const stbtt_fontinfo& font, std::uint64_t version);

    // The bytes of the font whose table directory starts the data: up to the end of its last
    // table. The registry has checked that every table lies inside the file.
    static std::size_t LengthOf(const unsigned char* data);

private:
    struct Entry {
        const unsigned char* data;
        std::uint64_t version;
        hb_font_t* font;
        std::uint64_t lastUse;
    };
    // Enough for a font and its fallbacks in a few scripts; the one used longest ago goes.
    static constexpr std::size_t kKept = 16;

    std::vector<Entry> entries;
    std::uint64_t uses = 0;
};

} // namespace pinewhistle
