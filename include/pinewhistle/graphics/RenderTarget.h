/// @class pinewhistle::RenderTarget
/// A texture a game draws into and then draws like a picture: made at a size on a Renderer,
/// bound with Renderer::PushTarget (or a Renderer::TargetScope), where every draw call of the
/// Renderer and of a TextRenderer on it lands, cleared with Renderer::Clear, drawn with
/// Renderer::DrawTarget and read back with Read.
///
/// A target is its own drawing space: (0, 0) is its top-left corner, no logical presentation
/// applies to it, and it starts with no clip and no viewport of its own. Its pixels start
/// transparent black.
///
/// A window resize keeps a target as it is, pixels included (it does not follow the window).
/// A lost or reset device (a GPU renderer's) keeps the target and its size but not its
/// pixels: TakeLost answers true once afterwards, and the game draws it again. A target whose
/// renderer was destroyed is gone: it draws nothing, binds nothing and reads nothing.
#pragma once

#include "pinewhistle/graphics/images/Image.h"

#include <SDL3/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace pinewhistle {

class Renderer;

class RenderTarget {
public:
    /// No target: Valid() is false until Create.
    RenderTarget() = default;
    /// Destroys the texture, unless its renderer already has.
    ~RenderTarget();
    /// A target moves; the one moved from is left without a texture.
    RenderTarget(RenderTarget&& other) noexcept;
    /// Destroys this target's texture and takes other's.
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Makes a transparent width × height target on the renderer, sampled with filter when it
    /// is drawn scaled or turned, replacing any texture this one had. A side of 0 or less, or
    /// past Renderer::MaxTextureSize, is refused in one line, "Render target not made: 0 x 32
    /// is not between 1 and 16384 on a side", and so is a texture SDL cannot make ("Render
    /// target not made: <SDL's reason>"); false, and the target is as it was.
    [[nodiscard]] bool Create(Renderer& renderer, int width, int height,
                              ImageFilter filter = ImageFilter::Nearest);
    /// Whether there is a texture to draw into and to draw.
    bool Valid() const;
    /// Width in pixels; 0 without a texture.
    int GetWidth() const;
    /// Height in pixels; 0 without a texture.
    int GetHeight() const;
    /// How the target is sampled when drawn scaled or turned.
    void SetFilter(ImageFilter filter);
    /// The target's pixels, row by row from the top, r, g, b, a bytes each, whatever is bound
    /// (it stays bound). False, the bytes left as they were, without a texture or when SDL
    /// cannot read it.
    [[nodiscard]] bool Read(std::vector<std::uint8_t>& rgba) const;
    /// True once after the device lost the target's pixels (see the class notes).
    bool TakeLost();
    /// The texture, null without one. It stays this object's.
    SDL_Texture* GetSDLTexture() const;

    struct Shared;

private:
    friend class Renderer;
    void Release();
    // Read's bytes of area (the whole target for null), and their width in pixels.
    bool ReadArea(const SDL_Rect* area, std::vector<std::uint8_t>& rgba, int& width) const;
    // What a Renderer keeps of a bound target: it keeps neither the target nor its texture.
    std::weak_ptr<void> Binding() const;
    // The texture of a binding, null when the target or its texture is gone.
    static SDL_Texture* TextureOf(const std::weak_ptr<void>& binding);

    // Shared with the texture's cleanup, which clears it when SDL destroys the texture with
    // its renderer, and with the watch for a lost device.
    std::shared_ptr<Shared> shared;
};

} // namespace pinewhistle
