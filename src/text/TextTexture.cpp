// TextTexture: RenderText's result held until the object goes.
#include "pinewhistle/text/TextTexture.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/TextRenderer.h"

#include <utility>

namespace pinewhistle {

// In the bodies: the size members are initialised before RenderText writes them.
TextTexture::TextTexture(TextRenderer& textRenderer, FontRef font, Utf8View text, int fontSize,
                         SDL_Color color, const TextOptions& options)
{
    texture = textRenderer.RenderText(font, text, fontSize, color, &width, &height, options);
}

TextTexture::TextTexture(TextRenderer& textRenderer, FontRef font, Latin1 text, int fontSize,
                         SDL_Color color)
{
    texture = textRenderer.RenderText(font, text, fontSize, color, &width, &height);
}

TextTexture::~TextTexture()
{
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

TextTexture::TextTexture(TextTexture&& other) noexcept
    : texture(std::exchange(other.texture, nullptr)), width(other.width), height(other.height)
{}

TextTexture& TextTexture::operator=(TextTexture&& other) noexcept
{
    std::swap(texture, other.texture);
    std::swap(width, other.width);
    std::swap(height, other.height);
    return *this;
}

void TextTexture::Draw(Renderer& renderer, int x, int y) const
{
    if (texture != nullptr) {
        renderer.DrawTexture(texture, x, y, width, height);
    }
}

} // namespace pinewhistle
