// FreeTypeRasterizer: a measuring pass over FreeType's advances, then FT_Load_Char with
// rendering per byte and a clipped row-wise blit, nothing kept between calls.
#include "FreeTypeRasterizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace pinewhistle;

namespace {

// Leaves the low byte zero for the coverage and ignores the colour's own alpha: {255, 128, 0}
// becomes 0xFF800000.
Uint32 ColorWord(SDL_Color color)
{
    return (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8);
}

bool SetSize(FT_Face face, int fontSize, FreeTypeRasterizer::Sizing sizing)
{
    if (sizing == FreeTypeRasterizer::Sizing::EmSquare) {
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(fontSize)) == 0;
    }
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    // FreeType takes this height in 64ths of a pixel, so 24 px is passed as 1536.
    request.height = static_cast<FT_Long>(fontSize) * 64;
    return FT_Request_Size(face, &request) == 0;
}

// Clips to the target, since a glyph may start left of the pen or reach past an edge. With left at
// -2 and a width of 10, columns 2 to 9 are drawn; a glyph wholly outside gives empty ranges.
void Blit(const FT_GlyphSlot slot, std::int64_t left, std::int64_t top, Uint32 colorWord,
          TextBitmap& out)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    const auto width = static_cast<std::int64_t>(bitmap.width);
    const auto rows = static_cast<std::int64_t>(bitmap.rows);
    const std::int64_t colBegin = std::max<std::int64_t>(0, -left);
    const std::int64_t colEnd = std::min<std::int64_t>(width, out.width - left);
    const std::int64_t rowBegin = std::max<std::int64_t>(0, -top);
    const std::int64_t rowEnd = std::min<std::int64_t>(rows, out.height - top);
    for (std::int64_t row = rowBegin; row < rowEnd; ++row) {
        // Rows are stepped by pitch, not width, because a bitmap's rows may be padded.
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        Uint32* target = out.pixels.data() + (top + row) * out.width + left;
        for (std::int64_t col = colBegin; col < colEnd; ++col) {
            // Overwrites instead of blending: where glyph boxes overlap the later one wins, its
            // zero coverage included.
            target[col] = colorWord | source[col];
        }
    }
}

} // namespace

// Failure throws nothing: the face stays null, which IsOpen reports and the destructor checks.
FreeTypeRasterizer::FreeTypeRasterizer(const char* fontPath)
{
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        return;
    }
    if (FT_New_Face(library, fontPath, 0, &face) != 0) {
        face = nullptr;
    }
}

// The face goes first, because closing the library also frees the faces opened from it.
FreeTypeRasterizer::~FreeTypeRasterizer()
{
    if (face != nullptr) {
        FT_Done_Face(face);
    }
    if (library != nullptr) {
        FT_Done_FreeType(library);
    }
}

bool FreeTypeRasterizer::IsOpen() const
{
    return face != nullptr;
}

// Needs an open face. Returns false, with out untouched, when the size is refused, the text has no
// width or the picture would exceed INT_MAX pixels.
bool FreeTypeRasterizer::Rasterize(const std::string& text, int fontSize, SDL_Color color,
                                   Sizing sizing, FT_Int32 loadFlags, TextBitmap& out)
{
    if (!SetSize(face, fontSize, sizing)) {
        return false;
    }
    // Valid only after SetSize; the values are in 64ths of a pixel, hence the shifts by 6.
    const FT_Size_Metrics& metrics = face->size->metrics;
    const std::int64_t baseline = metrics.ascender >> 6;
    const std::int64_t height = metrics.height >> 6;

    // Measured from the unhinted advances (16.16, read from the metrics table without loading
    // outlines) in every mode, so that hinting costs only in the drawing pass.
    std::int64_t width = 0;
    for (const char byte : text) {
        FT_Fixed advance = 0;
        // Through unsigned char, so that bytes from 0x80 up stay character codes 128 to 255
        // instead of turning negative.
        FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<unsigned char>(byte)),
                       FT_LOAD_NO_HINTING, &advance);
        width += advance >> 16;
    }
    if (width <= 0 || height <= 0 || width * height > INT_MAX) {
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.assign(static_cast<std::size_t>(width * height), 0);

    const Uint32 colorWord = ColorWord(color);
    std::int64_t penX = 0;
    for (const char byte : text) {
        // A glyph that fails to load is left out and does not move the pen.
        if (FT_Load_Char(face, static_cast<unsigned char>(byte), FT_LOAD_RENDER | loadFlags) != 0) {
            continue;
        }
        // The next load reuses this slot, so the bitmap and the advance must be used within this
        // pass.
        const FT_GlyphSlot slot = face->glyph;
        // bitmap_top counts upwards from the baseline: with the baseline at 20 and a top of 15,
        // the glyph starts in row 5.
        Blit(slot, penX + slot->bitmap_left, baseline - slot->bitmap_top, colorWord, out);
        penX += slot->advance.x >> 6;
    }
    return true;
}
