/// @class pinewhistle::TextRenderer
/// Draws one-line texts in a registered font, size and colour, in two ways (each call takes the
/// font as a Font handle, or by its name, which is looked up first):
///
/// - RenderText turns a string into a new SDL texture that the caller owns. Nothing is cached:
///   every call measures, rasterises and uploads anew. For a text made once and drawn for a
///   while, or one a game wants to keep, scale or rotate as a texture.
/// - DrawText draws a string straight onto the renderer from glyph atlases: each glyph of a
///   font and pixel height is rasterised once, into a texture page shared by every text of
///   that font and height, and a text is one SDL_RenderGeometry call. For labels drawn every
///   frame, above all those that change (a counter, a clock).
///
/// Both lay a text out the same way (one code point per byte, advances truncated one by one)
/// and give the same pixels, within 1 per channel, except where two glyph boxes overlap (a
/// negative left side bearing, an italic): there RenderText's later box replaces the earlier
/// one, coverage 0 included, while DrawText blends both glyphs, as a typesetter would. Under a
/// render scale or a logical presentation DrawText samples its glyphs nearest, atlas or not:
/// RenderText's texture, drawn with SDL_SCALEMODE_NEAREST, gives the same pixels; its own scale
/// mode is left at SDL's default. Glyphs wholly outside the renderer's viewport or clip
/// rectangle are not sent.
///
/// Ownership and threads: the renderer and the font registry are not owned. A TextRenderer
/// keeps the working memory of its last RenderText (a few MiB at most; a larger text's is given
/// back when the call ends) so that the next call does not fault in fresh pages; that memory
/// never shows in a result. The atlases belong to the SDL renderer: every TextRenderer drawing
/// for it shares them, and they are released when the renderer is destroyed. Re-registering a
/// font under its name releases that name's atlases at its next draw; a GPU renderer's device
/// reset (SDL_EVENT_RENDER_DEVICE_RESET), which takes every texture's pixels, all of them. At most
/// SetAtlasMemoryLimit bytes are held (64 MiB unless set), least recently used pages released
/// first. One object is used by one thread at a time, and DrawText only on the renderer's
/// thread; two objects, copies among them, share no working memory.
#pragma once

#include "pinewhistle/systems/text/AtlasUsage.h"
#include "pinewhistle/systems/text/Font.h"
#include "pinewhistle/systems/text/FontManager.h"

#include <SDL3/SDL_render.h>

#include <cstddef>
#include <memory>
#include <string>

namespace pinewhistle {

class TextRenderer {
public:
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

    /// Returns a new static RGBA8888 texture of the text (one code point per byte) and its size
    /// through outWidth/outHeight; the caller owns it and destroys it with SDL_DestroyTexture.
    /// Returns null after one line in SDL's log: "Font not found!" or "Invalid text size" (sizes
    /// untouched; also for a fontSize of 0 or less), or "Failed to create/update texture: <SDL
    /// error>" (sizes already written). A text wider or taller than Renderer::MaxTextureSize is
    /// refused as a texture SDL cannot create, before any pixel is drawn.
    SDL_Texture* RenderText(const std::string& fontName, const std::string& text, int fontSize,
                            SDL_Color color, int* outWidth, int* outHeight);
    /// RenderText in the font of the handle; "Font not found!" for the empty handle.
    SDL_Texture* RenderText(Font font, const std::string& text, int fontSize, SDL_Color color,
                            int* outWidth, int* outHeight);

    /// Draws the text with its top-left at (x, y), where RenderText's texture drawn in its own
    /// size would lie, in the colour (its alpha is not used, as in RenderText). Glyphs are taken
    /// from the atlas of the font and size, rasterised into it on first use. Returns false after
    /// the same lines as RenderText ("Font not found!", "Invalid text size", "Failed to
    /// create/update texture: <SDL error>" when an atlas page cannot be made or filled), nothing
    /// drawn and no texture left behind. A text whose glyphs do not fit an atlas page (about
    /// 2000 pixels), or would need more than the memory limit, is drawn through RenderText
    /// instead: the same pixels except where glyph boxes overlap (see above), nothing kept.
    bool DrawText(const std::string& fontName, const std::string& text, int fontSize,
                  SDL_Color color, int x, int y);
    /// DrawText in the font of the handle; "Font not found!" for the empty handle.
    bool DrawText(Font font, const std::string& text, int fontSize, SDL_Color color, int x, int y);

    /// The size RenderText's texture and DrawText's box have for the text, through
    /// outWidth/outHeight. Returns false after "Font not found!" or "Invalid text size", sizes
    /// untouched. Rasterises nothing and needs no renderer.
    bool MeasureText(const std::string& fontName, const std::string& text, int fontSize,
                     int* outWidth, int* outHeight) const;
    /// MeasureText in the font of the handle; "Font not found!" for the empty handle.
    bool MeasureText(Font font, const std::string& text, int fontSize, int* outWidth,
                     int* outHeight) const;

    /// What the renderer's atlases hold now, and their limit.
    using AtlasUsage = pinewhistle::AtlasUsage;
    /// No atlases, no pages and no bytes, under the default limit, before the renderer's first
    /// atlas.
    AtlasUsage GetAtlasUsage() const;
    /// Bounds what the renderer's atlases hold, releasing least recently used pages at once
    /// when they hold more. A limit too small for a text's glyphs sends that text through
    /// RenderText.
    void SetAtlasMemoryLimit(std::size_t bytes);

private:
    struct Scratch;

    Font Lookup(const std::string& fontName) const;
    bool DrawUncached(Font font, const std::string& text, int fontSize, SDL_Color color, int x,
                      int y);

    SDL_Renderer* sdlRenderer;
    FontManager* fontManager;
    // Made on the first call that draws.
    std::unique_ptr<Scratch> scratch;
};

} // namespace pinewhistle
