/// @class pinewhistle::TextRenderer
/// Turns a string into a new SDL texture in a registered font, size and colour. Nothing is
/// cached: every call measures, rasterises and uploads anew.
#pragma once

#include "pinewhistle/systems/text/FontManager.h"

#include <SDL3/SDL.h>

#include <string>

namespace pinewhistle {

class TextRenderer {
public:
    /// Neither pointer is owned; both must be set before RenderText is called.
    TextRenderer(SDL_Renderer* targetRenderer, FontManager* fontRegistry);

    /// Returns a new static RGBA8888 texture of the text (one code point per byte) and its size
    /// through outWidth/outHeight; the caller owns it and destroys it with SDL_DestroyTexture.
    /// Returns null after one line in SDL's log: "Font not found!" or "Invalid text size" (sizes
    /// untouched; also for a fontSize of 0 or less), or "Failed to create/update texture: <SDL
    /// error>" (sizes already written). A text wider or taller than Renderer::MaxTextureSize is
    /// refused as a texture SDL cannot create, before any pixel is drawn.
    SDL_Texture* RenderText(const std::string& fontName, const std::string& text, int fontSize,
                            SDL_Color color, int* outWidth, int* outHeight);

private:
    SDL_Renderer* sdlRenderer;
    FontManager* fontManager;
};

} // namespace pinewhistle
