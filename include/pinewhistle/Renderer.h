/// @class pinewhistle::Renderer
/// The SDL renderer of the window: clear, present, a filled rectangle and a stretched texture,
/// placed in integer window pixels.
#pragma once

#include <SDL3/SDL_render.h>

namespace pinewhistle {

class Renderer {
public:
    /// Creates the renderer for the window (SDL picks the driver). On failure writes
    /// "Renderer Init Failed: <SDL error>" to standard error.
    [[nodiscard]] bool Init(SDL_Window* window);
    /// Clears to opaque black; the draw colour stays black.
    void Clear();
    /// Fills {x, y, w, h} in the colour; the draw colour stays that colour.
    void DrawRect(int x, int y, int w, int h, SDL_Color color);
    /// Draws the whole texture stretched to {x, y, w, h}. The texture stays the caller's.
    void DrawTexture(SDL_Texture* texture, int x, int y, int w, int h);
    /// Shows what has been drawn since the last Clear.
    void Present();
    /// Releases the SDL renderer; a second call does nothing. Call it before the window is
    /// destroyed: destroying a window also destroys its renderer.
    void Destroy();
    /// The handle stays this object's; callers must not destroy it.
    SDL_Renderer* GetSDLRenderer() const;

    /// The longest side of a texture that the engine creates on this SDL renderer: what the
    /// renderer reports, and never more than kMaxTextureSide, which also serves a renderer that
    /// reports no limit (SDL's software renderer).
    static int MaxTextureSize(SDL_Renderer* renderer);
    /// 16384: the limit of the GPU renderers here, and at most 1 GiB of RGBA pixels.
    static constexpr int kMaxTextureSide = 16384;

private:
    SDL_Renderer* sdlRenderer = nullptr;
};

} // namespace pinewhistle
