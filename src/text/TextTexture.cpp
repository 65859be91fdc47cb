// TextTexture: RenderText's result held until the object goes, made anew when its font is
// registered again.
#include "pinewhistle/text/TextTexture.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <utility>

namespace pinewhistle {

// All that RenderText needs is stored in members before Make runs, because Draw may call Make
// again long after the arguments are gone. A refused text leaves texture null, and Draw then shows
// nothing.
TextTexture::TextTexture(TextRenderer& renderer, FontRef font, Utf8View utf8, int size,
                         SDL_Color textColor, const TextOptions& textOptions)
    : textRenderer(&renderer), fontName(font.Name()), text(utf8.Chars()), fontSize(size),
      color(textColor), options(textOptions)
{
    Make();
}

// The latin1 flag makes every later Make pass the stored bytes to the single-byte RenderText,
// which takes no options.
TextTexture::TextTexture(TextRenderer& renderer, FontRef font, Latin1 bytes, int size,
                         SDL_Color textColor)
    : textRenderer(&renderer), fontName(font.Name()), text(bytes.Bytes()), latin1(true),
      fontSize(size), color(textColor)
{
    Make();
}

TextTexture::~TextTexture()
{
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

// The exchange leaves null in other, so just one of the two destructors destroys the texture.
TextTexture::TextTexture(TextTexture&& other) noexcept
    : textRenderer(other.textRenderer), fontName(std::move(other.fontName)),
      text(std::move(other.text)), latin1(other.latin1), fontSize(other.fontSize),
      color(other.color), options(other.options), fontVersion(other.fontVersion),
      texture(std::exchange(other.texture, nullptr)), width(other.width), height(other.height)
{}

// Swapping hands this object's old texture to other, whose destructor destroys it later; assigning
// an object to itself changes nothing.
TextTexture& TextTexture::operator=(TextTexture&& other) noexcept
{
    std::swap(textRenderer, other.textRenderer);
    std::swap(fontName, other.fontName);
    std::swap(text, other.text);
    std::swap(latin1, other.latin1);
    std::swap(fontSize, other.fontSize);
    std::swap(color, other.color);
    std::swap(options, other.options);
    std::swap(fontVersion, other.fontVersion);
    std::swap(texture, other.texture);
    std::swap(width, other.width);
    std::swap(height, other.height);
    return *this;
}

void TextTexture::Draw(Renderer& renderer, int x, int y) const
{
    // The null test has to come first, since FontVersion dereferences textRenderer.
    if (textRenderer != nullptr && FontVersion() != fontVersion) {
        Make();
    }
    if (texture != nullptr) {
        renderer.DrawTexture(texture, x, y, width, height);
    }
}

// The sizes are written by RenderText (and stay 0 on its early refusals).
void TextTexture::Make() const
{
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
    width = 0;
    height = 0;
    // Recorded before the attempt and whatever its result, so a text that fails is not tried again
    // on each Draw, but only once the version differs.
    fontVersion = FontVersion();
    texture =
        latin1 ? textRenderer->RenderText(fontName, Latin1(text), fontSize, color, &width, &height)
               : textRenderer->RenderText(
                     fontName,
                     std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()),
                     fontSize, color, &width, &height, options);
}

// Without a font manager the version is a constant 0, which by itself never makes Draw remake the
// texture.
std::uint64_t TextTexture::FontVersion() const
{
    const FontManager* fonts = textRenderer->fontManager;
    return fonts != nullptr ? fonts->GetFontVersion(fontName) : 0;
}

} // namespace pinewhistle
