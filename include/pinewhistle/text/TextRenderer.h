/// @class pinewhistle::TextRenderer
/// Draws texts in a registered font, size and colour. Each call takes the font as a FontRef: a
/// Font handle, or the name it is registered under, looked up first.
///
/// Text is UTF-8 wherever a game passes it: DrawText, MeasureText, TextBlock and TextTexture
/// take a Utf8View, so a std::string (TextInput's text, say), a std::string_view, a string
/// literal and the char8_t forms (std::u8string, u8"...") all mean the same UTF-8 text, with no
/// cast. Bytes meant as Latin-1 are asked for by name, Latin1(text): the byte path, one code
/// point per byte. RenderText keeps its own rule, as it has always stated it: its char strings
/// (const std::string&, and so string literals) are bytes, each one code point; its UTF-8 form
/// takes char8_t text only (u8"...", std::u8string, or Utf8View(text) for UTF-8 held in a
/// std::string), so that no char string is read two ways and no call is ambiguous. A
/// std::string_view is not taken by RenderText at all: Latin1(view) or Utf8View(view) says
/// which it is.
///
/// Two ways to draw:
/// - RenderText turns a text into a new SDL texture that the caller owns. Nothing is cached:
///   every call measures, rasterises and uploads anew. For a text made once and drawn for a
///   while, or one a game wants to keep, scale or rotate as a texture (TextTexture owns one).
/// - DrawText draws a text straight onto the renderer from glyph atlases: each glyph of a font
///   and pixel height is rasterised once, into a texture page shared by every text of that font
///   and height, and a text is one SDL_RenderGeometry call per page. For labels drawn every
///   frame, above all those that change (a counter, a clock).
///
/// The byte path (RenderText's char strings, and Latin1 in every call) lays a text out one code
/// point per byte, advances truncated one by one, on one line. RenderText and DrawText give the
/// same pixels for it, within 1 per channel, except where two glyph boxes overlap (a negative
/// left side bearing, an italic): there RenderText's later box replaces the earlier one,
/// coverage 0 included, while DrawText blends both glyphs, as a typesetter would. Under a
/// render scale or a logical presentation DrawText samples its glyphs nearest, atlas or not:
/// RenderText's texture, drawn with SDL_SCALEMODE_NEAREST, gives the same pixels; its own scale
/// mode is left at SDL's default. Glyphs wholly outside the renderer's viewport or clip
/// rectangle are not sent.
///
/// The UTF-8 path sets lines (see TextOptions), kerns pairs by the font's GPOS table, else its
/// kern table (stb_truetype's reading of them: GPOS pair adjustments of value format 4 only),
/// each adjustment rounded to whole pixels, and takes a code point the font lacks from its
/// fallbacks (FontManager::SetFallbacks) at the same pixel height and on the same baseline; one
/// no font has is drawn as the font's missing glyph. Ill-formed UTF-8 is decoded as Utf8 says:
/// each ill-formed part becomes U+FFFD (the font's glyph for it, else its missing glyph), and
/// nothing is read past the text's end. Text is not shaped: scripts that need joining,
/// reordering or ligatures (Arabic, the Indic scripts) get one glyph per code point, in the
/// order of the text.
///
/// Lines: "\n" starts a new one, ascent - descent + line gap of the named font below the last
/// (scaled and truncated as the byte path's height is); an empty line takes its full height, and
/// a text ending in a newline ends with an empty line. A wrap width breaks a line at its last
/// run of spaces that lets it fit, or inside a word that is wider than the width on its own.
/// Spaces at which a line was wrapped hang past its end: not drawn, not counted in its width,
/// not moving its alignment. Spaces before a newline or at the end of the text are kept as
/// typed. The block is as wide as its widest line, or as the wrap width when there is one and
/// the lines are narrower; each glyph is cut to its line's box (the line's width, one line's
/// height) as the byte path cuts to the text's box, so that with kerning off and an opaque
/// colour a one-line text of code points up to U+00FF gives the byte path's pixels.
///
/// Ownership and threads: the renderer and the font registry are not owned. A TextRenderer
/// keeps the working memory of its last RenderText (a few MiB at most; a larger text's is given
/// back when the call ends) so that the next call does not fault in fresh pages; that memory
/// never shows in a result. The atlases belong to the SDL renderer: every TextRenderer drawing
/// for it shares them, and they are released when the renderer is destroyed. Re-registering a
/// font under its name releases that name's atlases at its next draw. A GPU renderer's device
/// reset or loss (SDL_EVENT_RENDER_DEVICE_RESET, SDL_EVENT_RENDER_DEVICE_LOST), which takes every
/// texture's pixels, has every page made and filled again at the next draw from the coverage
/// kept beside it, nothing rasterised again. At most SetAtlasMemoryLimit bytes of glyph pages are
/// held (64 MiB unless set), least recently used pages released first; the pictures' pages are
/// counted beside them, outside the limit. One object is used by one thread at a time, and DrawText
/// only on the renderer's thread; two objects, copies among them, share no working memory.
#pragma once

#include "pinewhistle/core/Utf8View.h"
#include "pinewhistle/text/AtlasUsage.h"
#include "pinewhistle/text/Font.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/FontRef.h"
#include "pinewhistle/text/Latin1.h"
#include "pinewhistle/text/TextBlock.h"
#include "pinewhistle/text/TextCaret.h"
#include "pinewhistle/text/TextOptions.h"

#include <SDL3/SDL_render.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pinewhistle {

class TextRenderer {
public:
    /// The longest text drawn, measured or laid out, in bytes; a longer one is refused with one
    /// line in SDL's log ("Text refused: N bytes, more than the 262144 a text may hold"), as is
    /// a TextBlock holding one, at each draw.
    static constexpr std::size_t kMaxTextBytes = std::size_t{256} << 10;

    /// Neither pointer is owned. The renderer must be set before anything is drawn; without a
    /// registry every name is answered as not registered.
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

    /// Returns a new static RGBA8888 texture of the text (bytes, one code point each) and its
    /// size through outWidth/outHeight; the caller owns it and destroys it with
    /// SDL_DestroyTexture. Returns null after one line in SDL's log: "Font not found!" or
    /// "Invalid text size" (sizes untouched; also for an empty text or a fontSize of 0 or less),
    /// or "Failed to create/update texture: <SDL error>" (sizes already written). A text wider or
    /// taller than Renderer::MaxTextureSize is refused as a texture SDL cannot create, before any
    /// pixel is drawn. The colour's alpha is not used.
    SDL_Texture* RenderText(const std::string& fontName, const std::string& text, int fontSize,
                            SDL_Color color, int* outWidth, int* outHeight);
    /// RenderText's byte form in the font of the handle; "Font not found!" for the empty handle.
    SDL_Texture* RenderText(Font font, const std::string& text, int fontSize, SDL_Color color,
                            int* outWidth, int* outHeight);
    /// RenderText's byte form, asked for by name.
    SDL_Texture* RenderText(FontRef font, Latin1 text, int fontSize, SDL_Color color, int* outWidth,
                            int* outHeight);
    /// The UTF-8 RenderText: the texture of the block, alpha the coverage times the colour's
    /// alpha; where glyph boxes meet, a glyph's box replaces what lies under it, except in
    /// shaped text (see TextShaping), whose joined letters and marks are laid over one another
    /// (alpha a + b - ab). The same lines on failure; an empty text, or one with no area (only
    /// spaces and newlines, say), is refused with "Invalid text size" like the byte form's.
    SDL_Texture* RenderText(FontRef font, std::u8string_view text, int fontSize, SDL_Color color,
                            int* outWidth, int* outHeight, const TextOptions& options = {});

    /// Draws the UTF-8 text as a block with its top-left at (x, y), blended with the colour's
    /// alpha, from the glyph atlases of the font and its fallbacks, each glyph rasterised into
    /// them on first use. An empty text draws nothing and returns true without a log line.
    /// Returns false after the same lines as RenderText ("Font not found!", "Invalid text size",
    /// "Failed to create/update texture: <SDL error>" when an atlas page cannot be made or
    /// filled), nothing drawn and no texture left behind. A text whose glyphs do not fit an
    /// atlas page (about 2000 pixels), or would need more than the memory limit, is drawn
    /// through RenderText instead: the same pixels except where glyph boxes overlap (see
    /// above), nothing kept.
    bool DrawText(FontRef font, Utf8View text, int fontSize, SDL_Color color, int x, int y,
                  const TextOptions& options = {});
    /// Draws the bytes, one code point each, with the text's top-left at (x, y), where
    /// RenderText's texture drawn in its own size would lie, in the colour (its alpha is not
    /// used, as in RenderText): the byte path, through the same atlases. The same lines and
    /// refusals as the UTF-8 DrawText, except that an empty text is "Invalid text size".
    bool DrawText(FontRef font, Latin1 text, int fontSize, SDL_Color color, int x, int y);

    /// Draws a kept block with its top-left at (x, y): as the UTF-8 DrawText draws its text,
    /// from vertices kept since the last draw where they still hold (see TextBlock). An empty
    /// block draws nothing and returns true, without a log line; otherwise the UTF-8 DrawText's
    /// lines, the block kept as it was.
    bool Draw(TextBlock& block, int x, int y);

    /// The size of the UTF-8 block through outWidth/outHeight: the widest line (or the wrap
    /// width) by the lines' height. An empty text is one empty line: width 0, one line high,
    /// true. Returns false after "Font not found!" or "Invalid text size" (a size of 0 or less),
    /// sizes untouched. Rasterises nothing and needs no renderer.
    bool MeasureText(FontRef font, Utf8View text, int fontSize, int* outWidth, int* outHeight,
                     const TextOptions& options = {}) const;
    /// The size RenderText's texture and DrawText's box have for the bytes, one code point
    /// each. Returns false after "Font not found!" or "Invalid text size" (an empty text too),
    /// sizes untouched.
    bool MeasureText(FontRef font, Latin1 text, int fontSize, int* outWidth, int* outHeight) const;

    /// The caret before the code point at index (counted from 0) of the block's text, relative
    /// to the block's top-left corner: at that code point's leading edge (its right edge in
    /// right-to-left text); for an index at a newline or past the end, after the code point
    /// before it. A ligature's width is shared evenly among its code points. Lays the block out
    /// as Draw does (and keeps the layout for it). False after the lines Draw writes for a
    /// block it cannot lay out, caret untouched; an empty block answers its first line's start.
    bool GetCaret(TextBlock& block, std::size_t index, TextCaret& caret);
    /// The index of the caret nearest (x, y), relative to the block's top-left corner: on the
    /// line at y (the first or last beyond the block), where a click at x would put a text
    /// field's caret. False as GetCaret is, index untouched.
    bool HitTest(TextBlock& block, int x, int y, std::size_t& index);

    /// What the renderer's atlases hold now, glyph pages and picture pages, and the glyph pages'
    /// limit.
    using AtlasUsage = pinewhistle::AtlasUsage;
    /// No atlases, no pages and no bytes, under the default limit, before the renderer's first
    /// atlas page.
    AtlasUsage GetAtlasUsage() const;
    /// Bounds what the renderer's glyph atlases hold, releasing least recently used pages at once
    /// when they hold more; the pictures' pages are never released and not held against it. A
    /// limit too small for a text's glyphs sends that text through RenderText.
    void SetAtlasMemoryLimit(std::size_t bytes);

private:
    // Asks the registry whether its font was registered again since it was made.
    friend class TextTexture;
    struct Scratch;

    SDL_Texture* RenderBytes(Font font, std::string_view text, int fontSize, SDL_Color color,
                             int* outWidth, int* outHeight);
    bool DrawUncached(Font font, std::string_view text, int fontSize, SDL_Color color, int x,
                      int y);
    bool DrawUncached(Font font, std::u8string_view text, int fontSize, SDL_Color color, int x,
                      int y, const TextOptions& options);
    SDL_Texture* UploadScratch(SDL_Texture* texture);
    bool DrawAnew(TextBlock& block, int x, int y);
    // Lays the block out unless its kept layout holds.
    bool LayOutKept(TextBlock& block);

    SDL_Renderer* sdlRenderer;
    FontManager* fontManager;
    // Made on the first call that draws.
    std::unique_ptr<Scratch> scratch;
};

} // namespace pinewhistle
