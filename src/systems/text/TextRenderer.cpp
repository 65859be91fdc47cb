// TextRenderer: font lookup and measuring, the texture, then the pure rasteriser pass and the
// upload. The texture is made before any pixel: a text the renderer cannot hold costs nothing.
// The pass works in memory kept from the call before: a long label's pixel buffer is large
// enough that the C library would hand it back to the kernel on release, and faulting its pages
// in anew on every call costs more than drawing it.
#include "pinewhistle/systems/text/TextRenderer.h"

#include "pinewhistle/Renderer.h"
#include "systems/text/TextRasterizer.h"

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

} // namespace

struct TextRenderer::Scratch : TextScratch {};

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

SDL_Texture* TextRenderer::RenderText(const std::string& fontName, const std::string& text,
                                      int fontSize, SDL_Color color, int* outWidth, int* outHeight)
{
    const stbtt_fontinfo* font = fontManager->GetFont(fontName);
    if (font == nullptr) {
        SDL_Log("Font not found!");
        return nullptr;
    }
    TextLayout layout;
    if (!TextRasterizer::Measure(*font, text, fontSize, layout)) {
        SDL_Log("Invalid text size");
        return nullptr;
    }
    const int width = static_cast<int>(layout.width);
    *outWidth = width;
    *outHeight = layout.height;

    SDL_Texture* texture = CreateTexture(sdlRenderer, width, layout.height);
    if (texture == nullptr) {
        SDL_Log("Failed to create texture: %s", SDL_GetError());
        return nullptr;
    }
    if (!scratch) {
        scratch = std::make_unique<Scratch>();
    }
    TextRasterizer::Fill(*font, text, layout, color, *scratch);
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

} // namespace pinewhistle
