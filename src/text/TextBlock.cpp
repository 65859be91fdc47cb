// TextBlock: the settings, and the invalidation of what is kept when one of them changes. The
// drawing itself is TextRenderer's (TextRenderer::Draw).
#include "pinewhistle/text/TextBlock.h"

#include "pinewhistle/core/Utf8.h"
#include "text/TextBlockKept.h"

#include <utility>

namespace pinewhistle {

// Checks cheapest facts first: a layout made for this very registry, with the same fallback names
// in the same order, then each face's version, then the number of fallbacks registered.
bool TextBlock::Kept::LayoutHolds(const FontManager& fonts) const
{
    // laidOut must be tested before faces.front(), since a Kept starts without a layout and
    // front() of an empty vector is undefined.
    if (!laidOut || registry != &fonts ||
        fonts.GetFallbacks(layout.faces.front().name) != fallbacks) {
        return false;
    }
    for (const BlockLayout::Face& face : layout.faces) {
        if (fonts.GetFontVersion(face.name) != face.version) {
            return false;
        }
    }
    // A fallback registered since the layout could now give glyphs it lacked.
    std::size_t registered = 1;
    // Counts the block's own font plus the registered fallbacks. With two fallbacks of which one
    // was registered at layout time, there are 2 faces; once the other is registered the count is
    // 3 and the layout no longer holds.
    for (const std::string& name : fallbacks) {
        registered += fonts.GetFont(name) ? 1U : 0U;
    }
    return registered == layout.faces.size();
}

TextBlock::TextBlock() = default;

namespace {

std::u8string Utf8OfLatin1(Latin1 bytes)
{
    std::u8string utf8;
    for (const char byte : bytes.Bytes()) {
        // Latin-1 bytes equal their code points, but plain char may be signed: without the cast
        // 0xE9 would arrive as -23 instead of 233 (U+00E9).
        Utf8::Append(utf8, static_cast<unsigned char>(byte));
    }
    return utf8;
}

} // namespace

TextBlock::TextBlock(FontRef font, Utf8View content, int size, SDL_Color fill,
                     const TextOptions& settings)
    : fontName(font.Name()), text(std::u8string_view(content)), fontSize(size), color(fill),
      options(settings)
{}

TextBlock::TextBlock(FontRef font, Latin1 content, int size, SDL_Color fill,
                     const TextOptions& settings)
    : fontName(font.Name()), text(Utf8OfLatin1(content)), fontSize(size), color(fill),
      options(settings)
{}

TextBlock::~TextBlock() = default;

// kept is left out, so the copy starts with no layout and shares none with the original.
TextBlock::TextBlock(const TextBlock& other)
    : fontName(other.fontName), text(other.text), fontSize(other.fontSize), color(other.color),
      options(other.options)
{}

TextBlock& TextBlock::operator=(const TextBlock& other)
{
    if (this != &other) {
        fontName = other.fontName;
        text = other.text;
        fontSize = other.fontSize;
        color = other.color;
        options = other.options;
        kept.reset();
    }
    return *this;
}

TextBlock::TextBlock(TextBlock&& other) noexcept
    : fontName(std::move(other.fontName)), text(std::move(other.text)),
      fontSize(std::exchange(other.fontSize, 0)), color(other.color), options(other.options),
      kept(std::move(other.kept))
{
    other.fontName.clear();
    other.text.clear();
}

TextBlock& TextBlock::operator=(TextBlock&& other) noexcept
{
    // Without this test a self-move would end by clearing its own name and text.
    if (this != &other) {
        fontName = std::move(other.fontName);
        text = std::move(other.text);
        fontSize = std::exchange(other.fontSize, 0);
        color = other.color;
        options = other.options;
        kept = std::move(other.kept);
        other.fontName.clear();
        other.text.clear();
    }
    return *this;
}

// Only lowers the flags; the Kept object itself stays. Vertices go with the layout because they
// are made from it.
void TextBlock::Invalidate()
{
    if (kept) {
        kept->laidOut = false;
        kept->haveVertices = false;
    }
}

void TextBlock::SetText(Utf8View newText)
{
    if (std::u8string_view(newText) != text) {
        text = std::u8string_view(newText);
        Invalidate();
    }
}

void TextBlock::SetText(Latin1 newText)
{
    SetText(Utf8OfLatin1(newText));
}

void TextBlock::SetFont(FontRef font)
{
    std::string newFont = font.Name();
    if (newFont != fontName) {
        fontName = std::move(newFont);
        Invalidate();
    }
}

void TextBlock::SetSize(int newSize)
{
    if (newSize != fontSize) {
        fontSize = newSize;
        Invalidate();
    }
}

void TextBlock::SetColor(SDL_Color newColor)
{
    // No Invalidate: the layout does not depend on colour, and Kept records the colour its
    // vertices were made in.
    color = newColor;
}

void TextBlock::SetOptions(const TextOptions& newOptions)
{
    // An option left out of this comparison would be ignored when it changes alone, since the
    // assignment is inside the branch too.
    if (newOptions.wrapWidth != options.wrapWidth || newOptions.align != options.align ||
        newOptions.kerning != options.kerning || newOptions.direction != options.direction ||
        newOptions.shaping != options.shaping) {
        options = newOptions;
        Invalidate();
    }
}

} // namespace pinewhistle
