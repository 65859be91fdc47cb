/// @class pinewhistle::TextBlock
/// A UTF-8 text kept laid out for drawing again and again: a menu entry, a dialogue line, a
/// label that stays the same for many frames. It holds its font name, text, pixel height,
/// colour and TextOptions. The font is given as a FontRef, a handle or a name; the block keeps
/// the name (a handle's is the name its font is registered under), so that it draws what is
/// registered under that name at each draw, as a handle would, and GetFontName answers it. The
/// text is given in any string form (Utf8View: a std::string is UTF-8), or as Latin1(bytes),
/// which the block keeps as the UTF-8 of those code points and sets as it sets any text.
/// TextRenderer::Draw lays it out on its first draw (as the UTF-8 DrawText does) and keeps its
/// glyphs' vertices, one list per atlas page, so that each later draw is one SDL_RenderGeometry
/// call per page, with no lookup in the font and none in the atlas. A block of at most 262,144
/// pixels whose quads would cost more to draw than copying it whole (many small glyphs, not a few
/// large ones) is also kept as a texture of its own, drawn with one SDL_RenderTexture: those
/// textures take at most 16 MiB per renderer, and never more than its atlas memory limit
/// (TextRenderer::SetAtlasMemoryLimit), least recently drawn given up first. That texture holds
/// the glyphs already laid over each other in the colour's alpha, as DrawText blends them one by
/// one, so that a see-through block looks as DrawText draws it: where glyph boxes overlap, a
/// channel may round by 1 or 2 the other way (struck-through DejaVu Sans at 14 px, alpha 128:
/// about 500 pixels by at most 2), and nowhere else. While its alpha changes from draw to draw (a
/// fade), the block draws from its vertices; once the alpha has held for two draws, the texture
/// is made anew in it.
///
/// It is laid out anew only when its text, font name, size or options change (setting a value
/// equal to the current one changes nothing), or when a font it draws from (the named one or a
/// fallback) was re-registered or its fallbacks changed. Its vertices are made anew, from the
/// layout it keeps, when the atlas pages they use were released (by the memory limit), grown
/// or lost with the renderer's device, or when it is drawn for another renderer: it never
/// draws from a stale or freed page. A colour change only recolours the kept vertices.
///
/// Memory: besides its text, about 60 bytes per code point for the layout, 104 per glyph drawn
/// for the vertices (four SDL_Vertex and six indices), and 4 per pixel of its texture if it has
/// one. A copy takes the settings and
/// the text only, and lays out at its first draw; a move takes everything and leaves the
/// source empty (drawing nothing). One block is drawn by one thread at a time.
#pragma once

#include "pinewhistle/core/Utf8View.h"
#include "pinewhistle/text/FontRef.h"
#include "pinewhistle/text/Latin1.h"
#include "pinewhistle/text/TextOptions.h"

#include <SDL3/SDL.h>

#include <memory>
#include <string>

namespace pinewhistle {

class TextRenderer;

class TextBlock {
public:
    /// An empty block: drawing it draws nothing and succeeds.
    TextBlock();
    /// A block of text in the font, at pixel height fontSize.
    TextBlock(FontRef font, Utf8View text, int fontSize, SDL_Color color,
              const TextOptions& options = {});
    /// A block of the bytes' code points, one per byte.
    TextBlock(FontRef font, Latin1 text, int fontSize, SDL_Color color,
              const TextOptions& options = {});
    /// Frees the kept layout and vertices.
    ~TextBlock();
    /// Takes other's settings and text; lays out again at the first draw.
    TextBlock(const TextBlock& other);
    /// Takes other's settings and text; this block's layout and vertices go.
    TextBlock& operator=(const TextBlock& other);
    /// Takes everything of other, which is left an empty block.
    TextBlock(TextBlock&& other) noexcept;
    /// Takes everything of other, which is left an empty block.
    TextBlock& operator=(TextBlock&& other) noexcept;

    /// Replaces the text; the next draw lays it out.
    void SetText(Utf8View text);
    /// Replaces the text with the bytes' code points, one per byte.
    void SetText(Latin1 text);
    /// Replaces the font (its name, for a handle); the next draw lays the text out in it.
    void SetFont(FontRef font);
    /// Replaces the pixel height; the next draw lays the text out at it.
    void SetSize(int fontSize);
    /// Replaces the colour, alpha included; nothing is laid out again.
    void SetColor(SDL_Color color);
    /// Replaces wrap width, alignment and kerning; the next draw lays the text out with them.
    void SetOptions(const TextOptions& options);

    /// The text as set, UTF-8 (Latin1's bytes as their code points).
    const std::u8string& GetText() const { return text; }
    /// The name of the font as set: for a handle, the name its font is registered under (empty
    /// for the empty handle). FontManager::GetFont(name) gives the handle.
    const std::string& GetFontName() const { return fontName; }
    /// The pixel height as set.
    int GetSize() const { return fontSize; }
    /// The colour as set.
    SDL_Color GetColor() const { return color; }
    /// The options as set.
    const TextOptions& GetOptions() const { return options; }

private:
    friend class TextRenderer;
    struct Kept;

    // Forgets the layout, so that the next draw lays out anew.
    void Invalidate();

    std::string fontName;
    std::u8string text;
    int fontSize = 0;
    SDL_Color color{255, 255, 255, 255};
    TextOptions options;
    // Made at the first draw.
    std::unique_ptr<Kept> kept;
};

} // namespace pinewhistle
