// Compares, on any renderer, a text drawn by DrawText with RenderText's texture of it drawn at
// the same place: every pixel that at most one glyph box covers must agree within 1 per channel.
#pragma once

#include "DummyRendererTest.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <SDL3/SDL.h>

#include <string>
#include <vector>

// What a renderer's target shows, read back.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Frame&) const = default;
};

struct TextAt {
    std::string font;
    std::string text;
    int size;
    SDL_Color color;
    int x;
    int y;
};

class AtlasPixelCheck {
public:
    // The text renderer draws for renderer from fonts; background fills the target first.
    AtlasPixelCheck(SDL_Renderer* renderer, const pinewhistle::FontManager& fonts,
                    pinewhistle::TextRenderer& textRenderer, SDL_Color background);

    Frame ViaTexture(const TextAt& t);
    Frame ViaAtlas(const TextAt& t);
    // How many glyph boxes, cut to the text's box, cover each target pixel; worked out with
    // stb_truetype alone from the layout rules.
    std::vector<int> BoxesOver(const TextAt& t) const;
    // The pixels covered by at most one box where the frames differ by more than 1 in a
    // channel, the first few described; empty when there are none.
    static std::string Differences(const Frame& expected, const Frame& actual,
                                   const std::vector<int>& boxes);
    // Draws the text both ways, twice through the atlas (cold, then warm), and expects the same
    // pixels outside overlaps.
    void ExpectSamePixels(const TextAt& t);

    void ClearToBackground();
    Frame Capture();

private:
    SDL_Renderer* renderer;
    const pinewhistle::FontManager& fonts;
    pinewhistle::TextRenderer& textRenderer;
    SDL_Color background;
};
