// TextRenderer: font lookup, the pure rasteriser pass, then the texture upload.
#include "pinewhistle/systems/text/TextRenderer.h"

#include "systems/text/TextRasterizer.h"

namespace pinewhistle {

TextRenderer::TextRenderer(SDL_Renderer* targetRenderer, FontManager* fontRegistry)
    : sdlRenderer(targetRenderer), fontManager(fontRegistry)
{}

SDL_Texture* TextRenderer::RenderText(const std::string& fontName, const std::string& text,
                                      int fontSize, SDL_Color color, int* outWidth, int* outHeight)
{
    const stbtt_fontinfo* font = fontManager->GetFont(fontName);
    if (font == nullptr) {
        SDL_Log("Font not found!");
        return nullptr;
    }
    TextBitmap bitmap;
    if (!TextRasterizer::Rasterize(*font, text, fontSize, color, bitmap)) {
        SDL_Log("Invalid text size");
        return nullptr;
    }
    *outWidth = bitmap.width;
    *outHeight = bitmap.height;

    SDL_Texture* texture = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (texture == nullptr) {
        SDL_Log("Failed to create texture: %s", SDL_GetError());
        return nullptr;
    }
    if (!SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4)) {
        SDL_Log("Failed to update texture: %s", SDL_GetError());
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

} // namespace pinewhistle
