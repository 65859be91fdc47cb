/// @class pinewhistle::TextRenderer
/// Turns a string into a new SDL texture in a registered font, size and colour. Nothing is
/// cached: every call measures, rasterises and uploads anew.
///
/// Ownership and threads: the renderer and the font registry are not owned. A TextRenderer
/// keeps the working memory of its last call (a few MiB at most; a larger text's is given back
/// when the call ends) so that the next call does not fault in fresh pages; that memory never
/// shows in a result. One object is used by one thread at a time; two objects, copies among
/// them, share nothing and may be used by two threads at once.
#pragma once

#include "pinewhistle/systems/text/FontManager.h"

#include <SDL3/SDL.h>

#include <memory>
#include <string>

namespace pinewhistle {

class TextRenderer {
public:
    /// Neither pointer is owned; both must be set before RenderText is called.
    TextRenderer(SDL_Renderer* targetRenderer, FontManager* fontRegistry);
    /// Releases the working memory; the renderer and the registry are left alone.
    ~TextRenderer();
    /// Draws for the same renderer from the same registry; the copy starts without working
    /// memory of its own.
    TextRenderer(const TextRenderer& other);
    /// Takes other's renderer and registry; this object's working memory stays its own.
    TextRenderer& operator=(const TextRenderer& other);
    /// Takes other's renderer, registry and working memory.
    TextRenderer(TextRenderer&& other) noexcept;
    /// Takes other's renderer, registry and working memory; this object's goes.
    TextRenderer& operator=(TextRenderer&& other) noexcept;

    /// Returns a new static RGBA8888 texture of the text (one code point per byte) and its size
    /// through outWidth/outHeight; the caller owns it and destroys it with SDL_DestroyTexture.
    /// Returns null after one line in SDL's log: "Font not found!" or "Invalid text size" (sizes
    /// untouched; also for a fontSize of 0 or less), or "Failed to create/update texture: <SDL
    /// error>" (sizes already written). A text wider or taller than Renderer::MaxTextureSize is
    /// refused as a texture SDL cannot create, before any pixel is drawn.
    SDL_Texture* RenderText(const std::string& fontName, const std::string& text, int fontSize,
                            SDL_Color color, int* outWidth, int* outHeight);

private:
    struct Scratch;

    SDL_Renderer* sdlRenderer;
    FontManager* fontManager;
    // Made on the first call that draws.
    std::unique_ptr<Scratch> scratch;
};

} // namespace pinewhistle
