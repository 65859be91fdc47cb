// Compares, on any SDL renderer, a picture drawn by Renderer::DrawImage from the engine's shared
// pages with raw SDL drawing the same region from a texture of the picture's own through
// SDL_RenderTextureRotated: every pixel must agree within 1 per channel.
#pragma once

#include "AtlasPixelCheck.h"
#include "PictureBytes.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageDraw.h"
#include "pinewhistle/graphics/images/ImageManager.h"

#include <SDL3/SDL.h>

#include <string>

struct ImageDrawCase {
    const char* what;
    pinewhistle::ImageDraw how;
    pinewhistle::ImageFilter filter = pinewhistle::ImageFilter::Nearest;
    // The engine's blend mode and SDL's own that the raw draw sets on its texture.
    pinewhistle::BlendMode blend = pinewhistle::BlendMode::Alpha;
    SDL_BlendMode sdlBlend = SDL_BLENDMODE_BLEND;
};

class ImageDrawCheck {
public:
    // Loads a patterned picture of width × height into images beside neighbours of other
    // colours on the same page, so that a gutter that fails shows as a bleed.
    ImageDrawCheck(pinewhistle::Renderer& renderer, pinewhistle::ImageManager& images, int width,
                   int height);
    ~ImageDrawCheck();
    ImageDrawCheck(const ImageDrawCheck&) = delete;
    ImageDrawCheck& operator=(const ImageDrawCheck&) = delete;

    // Both ways on a grey background; the pixels that differ by more than 1, the first few
    // described, or empty.
    std::string Differences(const ImageDrawCase& c);
    // How many pixels differ by more than 1 both ways.
    int DifferingPixels(const ImageDrawCase& c);
    Frame ViaEngine(const ImageDrawCase& c);
    Frame ViaOwnTexture(const ImageDrawCase& c);

private:
    void ClearToBackground();
    Frame Capture();

    pinewhistle::Renderer& renderer;
    pinewhistle::ImageManager& images;
    int width;
    int height;
    RgbaPixels pixels;
    SDL_Texture* own = nullptr;
};
