// TextRenderer: font lookup and the block layout (the byte calls' in its byte form), the texture,
// then the block's pure fill and the upload. The texture is made before any pixel: a text the
// renderer cannot hold costs nothing. DrawText lays out the same way and hands the layout to the
// renderer's glyph atlases.
// The pass works in memory kept from the call before: a long label's pixel buffer is large
// enough that the C library would hand it back to the kernel on release, and faulting its pages
// in anew on every call costs more than drawing it.
#include "pinewhistle/text/TextRenderer.h"

#include "graphics/DrawState.h"
#include "graphics/atlas/AtlasBudget.h"
#include "pinewhistle/graphics/Renderer.h"
#include "text/BlockLayout.h"
#include "text/BlockRasterizer.h"
#include "text/CaretMap.h"
#include "text/FontRecord.h"
#include "text/GlyphAtlasCache.h"
#include "text/TextBlockKept.h"
#include "text/TextRasterizer.h"

#include <cstddef>
#include <memory>

namespace pinewhistle {

namespace {

// Kept between calls: enough for a label of nearly a million pixels (3,000 x 300, say); the
// memory of a larger one is given back when its call ends.
constexpr std::size_t kMaxKeptScratchBytes = std::size_t{4} << 20;

// SDL_CreateTexture, refusing with SDL's own kind of message what the renderer could not hold.
SDL_Texture* CreateTexture(SDL_Renderer* renderer, int width, int height)
{
    const int limit = Renderer::MaxTextureSize(renderer);
    if (width > limit || height > limit) {
        SDL_SetError("Texture dimensions are limited to %dx%d", limit, limit);
        return nullptr;
    }
    return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width,
                             height);
}

// Draws a texture made for one call at (x, y) in its own size, sampled nearest as the atlas
// pages are, and destroys it; false for none.
bool DrawOnce(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, int width, int height)
{
    if (texture == nullptr) {
        return false;
    }
    const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height)};
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    DrawState::WholeTexture(renderer, texture, target);
    SDL_DestroyTexture(texture);
    return true;
}

} // namespace

struct TextRenderer::Scratch : TextScratch {
    BlockLayout block;
    // The byte calls' own, so that what each layout learns of its fonts stays when the two
    // kinds of call alternate.
    BlockLayout bytes;
};

TextRenderer::TextRenderer(SDL_Renderer* targetRenderer, FontManager* fontRegistry)
    : sdlRenderer(targetRenderer), fontManager(fontRegistry)
{}

TextRenderer::~TextRenderer() = default;

TextRenderer::TextRenderer(const TextRenderer& other)
    : sdlRenderer(other.sdlRenderer), fontManager(other.fontManager)
{}

TextRenderer& TextRenderer::operator=(const TextRenderer& other)
{
    sdlRenderer = other.sdlRenderer;
    fontManager = other.fontManager;
    return *this;
}

TextRenderer::TextRenderer(TextRenderer&& other) noexcept = default;
TextRenderer& TextRenderer::operator=(TextRenderer&& other) noexcept = default;

namespace {

// The handle's record, or null after the line RenderText writes for a font it does not know.
const FontRecord* FindFont(Font font)
{
    const FontRecord* record = FontRecord::Of(font);
    if (record == nullptr) {
        SDL_Log("Font not found!");
    }
    return record;
}

// A text this long is no line of a game: refused before it is laid out, which takes memory in
// proportion to it (ten megabytes took gigabytes).
bool TooLongSaid(std::size_t bytes)
{
    if (bytes <= TextRenderer::kMaxTextBytes) {
        return false;
    }
    const std::string line = "Text refused: " + std::to_string(bytes) + " bytes, more than the " +
                             std::to_string(TextRenderer::kMaxTextBytes) + " a text may hold";
    SDL_Log("%s", line.c_str());
    return true;
}

// The bytes laid out as the byte calls lay them out, or false after the line they write for a
// text too long, one they cannot lay out, or one that no texture could hold.
bool LayBytesOrSay(BlockLayout& block, const FontRecord& font, std::string_view text, int fontSize)
{
    if (TooLongSaid(text.size())) {
        return false;
    }
    if (!block.LayBytes(font, text, fontSize) || !BlockRasterizer::IsAddressable(block)) {
        SDL_Log("Invalid text size");
        return false;
    }
    return true;
}

} // namespace

bool TextRenderer::DrawText(FontRef font, Latin1 text, int fontSize, SDL_Color color, int x, int y)
{
    const Font handle = font.Resolve(fontManager);
    const FontRecord* record = FindFont(handle);
    if (record == nullptr) {
        return false;
    }
    if (!scratch) {
        scratch = std::make_unique<Scratch>();
    }
    BlockLayout& block = scratch->bytes;
    if (!LayBytesOrSay(block, *record, text.Bytes(), fontSize)) {
        return false;
    }
    if (GlyphAtlasCache* atlases = GlyphAtlasCache::Of(sdlRenderer)) {
        // The byte calls' alpha is the coverage alone.
        switch (atlases->DrawBlock(block, fontSize, {color.r, color.g, color.b, 255}, x, y)) {
        case GlyphAtlasCache::Outcome::Drawn:
            return true;
        case GlyphAtlasCache::Outcome::Failed:
            return false;
        case GlyphAtlasCache::Outcome::Uncacheable:
            break;
        }
    }
    return DrawUncached(handle, text.Bytes(), fontSize, color, x, y);
}

// Through a texture made for this one call, as a text the atlases cannot hold is drawn, sampled
// nearest as the atlas pages are, so that a scaled DrawText looks the same on either path.
bool TextRenderer::DrawUncached(Font font, std::string_view text, int fontSize, SDL_Color color,
                                int x, int y)
{
    int width = 0;
    int height = 0;
    SDL_Texture* texture = RenderBytes(font, text, fontSize, color, &width, &height);
    return DrawOnce(sdlRenderer, texture, x, y, width, height);
}

bool TextRenderer::MeasureText(FontRef font, Latin1 text, int fontSize, int* outWidth,
                               int* outHeight) const
{
    const FontRecord* record = FindFont(font.Resolve(fontManager));
    BlockLayout block;
    if (record == nullptr || !LayBytesOrSay(block, *record, text.Bytes(), fontSize)) {
        return false;
    }
    *outWidth = static_cast<int>(block.width);
    *outHeight = static_cast<int>(block.height);
    return true;
}

AtlasUsage TextRenderer::GetAtlasUsage() const
{
    AtlasUsage usage{0, 0, 0, AtlasBudget::kDefaultLimit, 0, 0};
    if (const AtlasBudget* budget = AtlasBudget::Find(sdlRenderer)) {
        usage = {0,
                 budget->Pages(),
                 budget->Bytes(),
                 budget->Limit(),
                 budget->LivePages(),
                 budget->LiveBytes()};
    }
    if (const GlyphAtlasCache* atlases = GlyphAtlasCache::Find(sdlRenderer)) {
        usage.atlases = atlases->AtlasCount();
    }
    return usage;
}

void TextRenderer::SetAtlasMemoryLimit(std::size_t bytes)
{
    if (GlyphAtlasCache* atlases = GlyphAtlasCache::Of(sdlRenderer)) {
        atlases->SetMemoryLimit(bytes);
    }
}

SDL_Texture* TextRenderer::RenderText(const std::string& fontName, const std::string& text,
                                      int fontSize, SDL_Color color, int* outWidth, int* outHeight)
{
    return RenderBytes(FontRef(fontName).Resolve(fontManager), text, fontSize, color, outWidth,
                       outHeight);
}

SDL_Texture* TextRenderer::RenderText(Font font, const std::string& text, int fontSize,
                                      SDL_Color color, int* outWidth, int* outHeight)
{
    return RenderBytes(font, text, fontSize, color, outWidth, outHeight);
}

SDL_Texture* TextRenderer::RenderText(FontRef font, Latin1 text, int fontSize, SDL_Color color,
                                      int* outWidth, int* outHeight)
{
    return RenderBytes(font.Resolve(fontManager), text.Bytes(), fontSize, color, outWidth,
                       outHeight);
}

SDL_Texture* TextRenderer::RenderBytes(Font font, std::string_view text, int fontSize,
                                       SDL_Color color, int* outWidth, int* outHeight)
{
    const FontRecord* record = FindFont(font);
    if (record == nullptr) {
        return nullptr;
    }
    if (!scratch) {
        scratch = std::make_unique<Scratch>();
    }
    BlockLayout& block = scratch->bytes;
    if (!LayBytesOrSay(block, *record, text, fontSize)) {
        return nullptr;
    }
    *outWidth = static_cast<int>(block.width);
    *outHeight = static_cast<int>(block.height);

    SDL_Texture* texture = CreateTexture(sdlRenderer, *outWidth, *outHeight);
    if (texture == nullptr) {
        SDL_Log("Failed to create texture: %s", SDL_GetError());
        return nullptr;
    }
    // The byte calls' alpha is the coverage alone.
    BlockRasterizer::Fill(block, {color.r, color.g, color.b, 255}, *scratch);
    return UploadScratch(texture);
}

SDL_Texture* TextRenderer::UploadScratch(SDL_Texture* texture)
{
    const TextBitmap& bitmap = scratch->bitmap;
    const bool uploaded =
        SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    scratch->Bound(kMaxKeptScratchBytes);
    if (!uploaded) {
        SDL_Log("Failed to update texture: %s", SDL_GetError());
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

namespace {

// The block laid out, or false after the line the byte path writes for the same fault.
bool LayOrSay(BlockLayout& block, const FontManager* fonts, Font font, std::u8string_view text,
              int fontSize, const TextOptions& options)
{
    if (TooLongSaid(text.size())) {
        return false;
    }
    bool noFont = true;
    if (block.Lay(fonts, font, text, fontSize, options, noFont)) {
        return true;
    }
    SDL_Log(noFont ? "Font not found!" : "Invalid text size");
    return false;
}

} // namespace

SDL_Texture* TextRenderer::RenderText(FontRef font, std::u8string_view text, int fontSize,
                                      SDL_Color color, int* outWidth, int* outHeight,
                                      const TextOptions& options)
{
    if (!scratch) {
        scratch = std::make_unique<Scratch>();
    }
    BlockLayout& block = scratch->block;
    if (!LayOrSay(block, fontManager, font.Resolve(fontManager), text, fontSize, options)) {
        return nullptr;
    }
    if (text.empty() || !BlockRasterizer::IsAddressable(block)) {
        SDL_Log("Invalid text size");
        return nullptr;
    }
    *outWidth = static_cast<int>(block.width);
    *outHeight = static_cast<int>(block.height);
    SDL_Texture* texture = CreateTexture(sdlRenderer, *outWidth, *outHeight);
    if (texture == nullptr) {
        SDL_Log("Failed to create texture: %s", SDL_GetError());
        return nullptr;
    }
    // Shaped glyphs are laid over one another: a joined letter's box reaches over its
    // neighbour's stroke, which replacing would cut.
    BlockRasterizer::Fill(block, color, *scratch,
                          block.shaped ? BlockRasterizer::Overlap::Over
                                       : BlockRasterizer::Overlap::Replace);
    return UploadScratch(texture);
}

bool TextRenderer::DrawText(FontRef font, Utf8View text, int fontSize, SDL_Color color, int x,
                            int y, const TextOptions& options)
{
    if (!scratch) {
        scratch = std::make_unique<Scratch>();
    }
    const Font handle = font.Resolve(fontManager);
    BlockLayout& block = scratch->block;
    if (!LayOrSay(block, fontManager, handle, text, fontSize, options)) {
        return false;
    }
    if (block.glyphs.empty()) {
        return true;
    }
    if (GlyphAtlasCache* atlases = GlyphAtlasCache::Of(sdlRenderer)) {
        switch (atlases->DrawBlock(block, fontSize, color, x, y)) {
        case GlyphAtlasCache::Outcome::Drawn:
            return true;
        case GlyphAtlasCache::Outcome::Failed:
            return false;
        case GlyphAtlasCache::Outcome::Uncacheable:
            break;
        }
    }
    return DrawUncached(handle, text, fontSize, color, x, y, options);
}

bool TextRenderer::DrawUncached(Font font, std::u8string_view text, int fontSize, SDL_Color color,
                                int x, int y, const TextOptions& options)
{
    int width = 0;
    int height = 0;
    SDL_Texture* texture = RenderText(font, text, fontSize, color, &width, &height, options);
    return DrawOnce(sdlRenderer, texture, x, y, width, height);
}

bool TextRenderer::MeasureText(FontRef font, Utf8View text, int fontSize, int* outWidth,
                               int* outHeight, const TextOptions& options) const
{
    BlockLayout block;
    if (!LayOrSay(block, fontManager, font.Resolve(fontManager), text, fontSize, options)) {
        return false;
    }
    *outWidth = static_cast<int>(block.width);
    *outHeight = static_cast<int>(block.height);
    return true;
}

namespace {

bool SameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

bool TextRenderer::Draw(TextBlock& block, int x, int y)
{
    if (block.text.empty()) {
        return true;
    }
    if (!block.kept) {
        block.kept = std::make_unique<TextBlock::Kept>();
    }
    TextBlock::Kept& kept = *block.kept;
    if (fontManager == nullptr || !kept.LayoutHolds(*fontManager)) {
        kept.laidOut = false;
        kept.haveVertices = false;
    }
    GlyphAtlasCache* atlases = GlyphAtlasCache::Find(sdlRenderer);
    if (kept.haveVertices && kept.renderer == sdlRenderer && atlases != nullptr) {
        if (!SameColor(kept.vertexColor, block.color)) {
            BlockQuads::Recolor(kept.vertices, block.color);
            kept.vertexColor = block.color;
        }
        // The block's texture holds one alpha: while the alpha changes from draw to draw (a
        // fade) the block draws from its vertices, and once it has settled on another one the
        // texture is made anew in it.
        const bool alphaSettledElsewhere = kept.vertices.texture != 0 &&
                                           block.color.a != kept.vertices.textureAlpha &&
                                           block.color.a == kept.lastAlpha;
        kept.lastAlpha = block.color.a;
        if (!alphaSettledElsewhere && atlases->DrawKept(kept.vertices, x, y)) {
            return true;
        }
    }
    kept.lastAlpha = block.color.a;
    return DrawAnew(block, x, y);
}

// Lays the block out if its layout no longer holds, then draws it through the atlases,
// keeping the vertices.
bool TextRenderer::DrawAnew(TextBlock& block, int x, int y)
{
    TextBlock::Kept& kept = *block.kept;
    kept.haveVertices = false;
    const Font font = FontRef(block.fontName).Resolve(fontManager);
    if (!LayOutKept(block)) {
        return false;
    }
    if (kept.layout.glyphs.empty()) {
        return true;
    }
    GlyphAtlasCache* atlases = GlyphAtlasCache::Of(sdlRenderer);
    if (atlases != nullptr) {
        switch (
            atlases->DrawBlock(kept.layout, block.fontSize, block.color, x, y, &kept.vertices)) {
        case GlyphAtlasCache::Outcome::Drawn:
            kept.haveVertices = true;
            kept.renderer = sdlRenderer;
            kept.vertexColor = block.color;
            return true;
        case GlyphAtlasCache::Outcome::Failed:
            return false;
        case GlyphAtlasCache::Outcome::Uncacheable:
            break;
        }
    }
    return DrawUncached(font, block.text, block.fontSize, block.color, x, y, block.options);
}

bool TextRenderer::LayOutKept(TextBlock& block)
{
    if (!block.kept) {
        block.kept = std::make_unique<TextBlock::Kept>();
    }
    TextBlock::Kept& kept = *block.kept;
    if (fontManager == nullptr || !kept.LayoutHolds(*fontManager)) {
        kept.laidOut = false;
        kept.haveVertices = false;
    }
    if (kept.laidOut) {
        return true;
    }
    const Font font = FontRef(block.fontName).Resolve(fontManager);
    if (!LayOrSay(kept.layout, fontManager, font, block.text, block.fontSize, block.options)) {
        return false;
    }
    kept.laidOut = true;
    kept.registry = fontManager;
    kept.fallbacks = fontManager->GetFallbacks(block.fontName);
    return true;
}

bool TextRenderer::GetCaret(TextBlock& block, std::size_t index, TextCaret& caret)
{
    if (!LayOutKept(block)) {
        return false;
    }
    caret = CaretMap::CaretOf(block.kept->layout, index);
    return true;
}

bool TextRenderer::HitTest(TextBlock& block, int x, int y, std::size_t& index)
{
    if (!LayOutKept(block)) {
        return false;
    }
    index = CaretMap::IndexAt(block.kept->layout, x, y);
    return true;
}

} // namespace pinewhistle
