// AtlasPixelCheck: drawing both ways, read-back, and the glyph boxes from stb_truetype.
#include "AtlasPixelCheck.h"
#include "text/FontRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

using namespace pinewhistle;

// The renderer, the fonts and the text renderer are borrowed, not owned, so all three must outlive
// the check.
AtlasPixelCheck::AtlasPixelCheck(SDL_Renderer* target, const FontManager& registry,
                                 TextRenderer& text, SDL_Color fill)
    : renderer(target), fonts(registry), textRenderer(text), background(fill)
{}

// Both ways of drawing start here, so that half-covered glyph edges blend with the same colour in
// both frames.
void AtlasPixelCheck::ClearToBackground()
{
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer);
}

Frame AtlasPixelCheck::Capture()
{
    SDL_Surface* read = SDL_RenderReadPixels(renderer, nullptr);
    EXPECT_NE(read, nullptr) << SDL_GetError();
    Frame frame;
    // A failed read-back has already been recorded as a test failure; the empty 0 by 0 frame only
    // lets the caller carry on.
    if (read == nullptr) {
        return frame;
    }
    frame.width = read->w;
    frame.height = read->h;
    frame.pixels.resize(static_cast<std::size_t>(read->w * read->h));
    for (int y = 0; y < read->h; ++y) {
        for (int x = 0; x < read->w; ++x) {
            Rgba& c = frame.pixels[static_cast<std::size_t>(y * read->w + x)];
            // Reading pixel by pixel converts from whatever format the surface has to 8-bit
            // channels, so frames from different renderers can be compared.
            SDL_ReadSurfacePixel(read, x, y, &c.r, &c.g, &c.b, &c.a);
        }
    }
    SDL_DestroySurface(read);
    return frame;
}

Frame AtlasPixelCheck::ViaTexture(const TextAt& t)
{
    ClearToBackground();
    int w = 0;
    int h = 0;
    SDL_Texture* texture = textRenderer.RenderText(t.font, t.text, t.size, t.color, &w, &h);
    EXPECT_NE(texture, nullptr);
    // The target takes the texture's own width and height, so the texture is drawn unscaled, one
    // texel to one pixel.
    const SDL_FRect target{static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(w),
                           static_cast<float>(h)};
    SDL_RenderTexture(renderer, texture, nullptr, &target);
    SDL_DestroyTexture(texture);
    return Capture();
}

Frame AtlasPixelCheck::ViaAtlas(const TextAt& t)
{
    ClearToBackground();
    EXPECT_TRUE(textRenderer.DrawText(t.font, Latin1(t.text), t.size, t.color, t.x, t.y));
    return Capture();
}

// Lays the text out byte by byte, each byte one code point, and adds 1 to every target pixel
// inside a glyph's box. Differences uses the counts to leave out pixels where neighbouring glyphs
// overlap.
std::vector<int> AtlasPixelCheck::BoxesOver(const TextAt& t) const
{
    int targetWidth = 0;
    int targetHeight = 0;
    SDL_GetCurrentRenderOutputSize(renderer, &targetWidth, &targetHeight);
    const stbtt_fontinfo* info = FontRecord::Find(fonts, t.font);
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(t.size));
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    const int baseline = static_cast<int>(static_cast<float>(ascent) * scale);
    // stb_truetype gives descent as a negative number, so subtracting it adds to the height. With
    // ascent 800, descent -200, gap 0 and scale 1/32, the baseline is 25 and the height 31.25, cut
    // to 31.
    const int height = static_cast<int>(static_cast<float>(ascent - descent + gap) * scale);
    const auto advance = [&](char byte) {
        int units = 0;
        stbtt_GetCodepointHMetrics(info, static_cast<unsigned char>(byte), &units, nullptr);
        // Each advance is cut to whole pixels before it is summed. Two glyphs of 500 units at
        // scale 1/32 move the pen 15 + 15 = 30, not 31.
        return static_cast<int>(static_cast<float>(units) * scale);
    };
    int width = 0;
    for (const char byte : t.text) {
        width += advance(byte);
    }
    std::vector<int> count(static_cast<std::size_t>(targetWidth * targetHeight), 0);
    int pen = 0;
    for (const char byte : t.text) {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(info, static_cast<unsigned char>(byte), scale, scale, &x0, &y0,
                                    &x1, &y1);
        // The box is relative to the baseline, with rows above it negative: baseline 25 with y0
        // -18 and y1 0 gives rows 7 to 24. What lies outside the text's own box is cut off.
        for (int row = std::max(0, baseline + y0); row < std::min(height, baseline + y1); ++row) {
            for (int col = std::max(0, pen + x0); col < std::min(width, pen + x1); ++col) {
                const int x = t.x + col;
                const int y = t.y + row;
                // Text may hang over the target's edge. Without the check on x, such a pixel would
                // be counted in a neighbouring row.
                if (x >= 0 && x < targetWidth && y >= 0 && y < targetHeight) {
                    ++count[static_cast<std::size_t>(y * targetWidth + x)];
                }
            }
        }
        pen += advance(byte);
    }
    return count;
}

std::string AtlasPixelCheck::Differences(const Frame& expected, const Frame& actual,
                                         const std::vector<int>& boxes)
{
    if (expected.width != actual.width || expected.height != actual.height) {
        return "the frames differ in size";
    }
    std::ostringstream out;
    int found = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const Rgba& e = expected.At(x, y);
            const Rgba& a = actual.At(x, y);
            const bool close = std::abs(e.r - a.r) <= 1 && std::abs(e.g - a.g) <= 1 &&
                               std::abs(e.b - a.b) <= 1 && std::abs(e.a - a.a) <= 1;
            // The order of the tests matters: found rises only for a pixel that differs and has at
            // most one box. It goes on counting past 5, so the message gives the full total but
            // describes just the first five.
            if (!close && boxes[static_cast<std::size_t>(y * expected.width + x)] <= 1 &&
                ++found <= 5) {
                out << " (" << x << ", " << y << "): " << e << " vs " << a;
            }
        }
    }
    return found == 0 ? "" : std::to_string(found) + " pixels differ:" + out.str();
}

void AtlasPixelCheck::ExpectSamePixels(const TextAt& t)
{
    const Frame expected = ViaTexture(t);
    const std::vector<int> boxes = BoxesOver(t);
    // ViaAtlas clears and redraws the target, which is why the expected frame was copied out
    // beforehand. The cold draw must come first, since it is what warms the atlas for the next
    // line.
    EXPECT_EQ(Differences(expected, ViaAtlas(t), boxes), "") << "cold atlas";
    EXPECT_EQ(Differences(expected, ViaAtlas(t), boxes), "") << "warm atlas";
}
