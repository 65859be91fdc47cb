/// @class pinewhistle::TextTexture
/// One rasterised text as an owned texture: made by the text renderer, drawn in its own size,
/// destroyed with the object. The way a frame draws a label without leaking its texture. The
/// font is a FontRef (a handle or a name); the text is UTF-8 in any string form (Utf8View: a
/// std::string is UTF-8, as everywhere a game passes text), or Latin1(bytes) for RenderText's
/// byte form.
///
/// It keeps what it was made from (the font's name, the text, size, colour and options), so that
/// when the font registered under that name is registered again (loaded again by the game, or by
/// the engine's asset reload as its file changes) its next Draw makes the texture anew in the
/// new font. Its fallbacks are not followed. The text renderer that made it must then still
/// exist (the engine's does for the process's life).
#pragma once

#include "pinewhistle/core/Utf8View.h"
#include "pinewhistle/text/FontRef.h"
#include "pinewhistle/text/Latin1.h"
#include "pinewhistle/text/TextOptions.h"

#include <SDL3/SDL_render.h>

#include <cstdint>
#include <string>

namespace pinewhistle {

class Renderer;
class TextRenderer;

class TextTexture {
public:
    /// Rasterises the text through TextRenderer::RenderText's UTF-8 form. When that fails (it
    /// has logged why) the object is empty and Draw draws nothing.
    TextTexture(TextRenderer& textRenderer, FontRef font, Utf8View text, int fontSize,
                SDL_Color color, const TextOptions& options = {});
    /// Rasterises the bytes, one code point each, through RenderText's byte form.
    TextTexture(TextRenderer& textRenderer, FontRef font, Latin1 text, int fontSize,
                SDL_Color color);
    /// Destroys the texture, if there is one.
    ~TextTexture();
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;
    /// Takes other's texture; other is left empty.
    TextTexture(TextTexture&& other) noexcept;
    /// Swaps the textures: this object's old one is destroyed with other.
    TextTexture& operator=(TextTexture&& other) noexcept;

    /// Draws the whole texture at (x, y) in its own size, made anew first when its font has been
    /// registered again since it was made (see the class comment).
    void Draw(Renderer& renderer, int x, int y) const;

    /// True when the text was rasterised.
    explicit operator bool() const { return texture != nullptr; }
    /// The texture stays this object's; null when rasterising failed.
    SDL_Texture* GetSDLTexture() const { return texture; }
    /// The text's width in pixels.
    int GetWidth() const { return width; }
    /// The text's height in pixels.
    int GetHeight() const { return height; }

private:
    // Rasterises the kept text in the font registered under its name now.
    void Make() const;
    std::uint64_t FontVersion() const;

    TextRenderer* textRenderer = nullptr;
    std::string fontName;
    // UTF-8, or Latin-1 bytes for the byte form.
    std::string text;
    bool latin1 = false;
    int fontSize = 0;
    SDL_Color color{};
    TextOptions options;
    // Remade by a const Draw when the font changed: what the texture was made in.
    mutable std::uint64_t fontVersion = 0;
    mutable SDL_Texture* texture = nullptr;
    mutable int width = 0;
    mutable int height = 0;
};

} // namespace pinewhistle
