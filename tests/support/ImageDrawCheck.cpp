// ImageDrawCheck: the engine's draw and the raw SDL draw it stands for, read back and compared.
#include "ImageDrawCheck.h"

#include <cmath>
#include <cstring>
#include <sstream>

using namespace pinewhistle;

namespace {

// Draws each case twice on the same renderer, once from a texture holding only the picture and
// once through the engine, and compares the two captures pixel by pixel. The constructor gives
// both paths the same pixels: encoded as a PNG for the registry, and uploaded directly to the raw
// texture. Either path clears the target, draws and reads back before the next one starts, so
// nothing carries over in the image.
constexpr const char* kName = "picture";

} // namespace

ImageDrawCheck::ImageDrawCheck(Renderer& target, ImageManager& registry, int pictureWidth,
                               int pictureHeight)
    : renderer(target), images(registry), width(pictureWidth), height(pictureHeight),
      pixels(PatternPixels(pictureWidth, pictureHeight, 17))
{
    // Neighbours first and after, in solid colours unlike the picture's.
    const RgbaPixels red(static_cast<std::size_t>(20 * 20 * 4), 0);
    RgbaPixels before = red;
    RgbaPixels after = red;
    // One step per pixel of four bytes: before ends up opaque red and after opaque green, the
    // other channels keeping the zero they were filled with.
    for (std::size_t p = 0; p < before.size(); p += 4) {
        before[p] = 255;
        before[p + 3] = 255;
        after[p + 1] = 255;
        after[p + 3] = 255;
    }
    // AsBytes returns only a view, so the encoded strings must stay alive through the loads below.
    const std::string first = EncodedPng(20, 20, before);
    const std::string picture = EncodedPng(width, height, pixels);
    const std::string last = EncodedPng(20, 20, after);
    EXPECT_TRUE(images.LoadFromMemory("before", AsBytes(first)));
    EXPECT_TRUE(images.LoadFromMemory(kName, AsBytes(picture)));
    EXPECT_TRUE(images.LoadFromMemory("after", AsBytes(last)));
    // RGBA32 means r, g, b, a in memory order on either endianness, which is the layout of pixels.
    own = SDL_CreateTexture(renderer.GetSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                            SDL_TEXTUREACCESS_STATIC, width, height);
    EXPECT_NE(own, nullptr) << SDL_GetError();
    EXPECT_TRUE(SDL_UpdateTexture(own, nullptr, pixels.data(), width * 4)) << SDL_GetError();
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
}

ImageDrawCheck::~ImageDrawCheck()
{
    // Destroying an SDL renderer frees its textures too, so this object must go before the
    // renderer does.
    SDL_DestroyTexture(own);
}

void ImageDrawCheck::ClearToBackground()
{
    SDL_SetRenderDrawColor(renderer.GetSDLRenderer(), 60, 70, 80, 255);
    SDL_RenderClear(renderer.GetSDLRenderer());
}

// The target converted to r, g, b, a bytes, copied row by row.
Frame ImageDrawCheck::Capture()
{
    SDL_Surface* read = SDL_RenderReadPixels(renderer.GetSDLRenderer(), nullptr);
    SDL_Surface* rgba =
        read != nullptr ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // Destroying a null surface does nothing, so a failed read needs no branch of its own here.
    SDL_DestroySurface(read);
    Frame frame;
    if (rgba == nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return frame;
    }
    frame.width = rgba->w;
    frame.height = rgba->h;
    frame.pixels.resize(static_cast<std::size_t>(rgba->w * rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's pitch may be larger than its row of pixels, while the frame is packed:
        // source rows start at y * pitch, destination rows at y * width. Rgba must be four bytes
        // for this copy to fit.
        std::memcpy(&frame.pixels[static_cast<std::size_t>(y * rgba->w)],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * sizeof(Rgba));
    }
    SDL_DestroySurface(rgba);
    return frame;
}

Frame ImageDrawCheck::ViaEngine(const ImageDrawCase& c)
{
    EXPECT_TRUE(images.SetFilter(kName, c.filter));
    ClearToBackground();
    renderer.SetBlendMode(c.blend);
    renderer.DrawImage(images.Get(kName), c.how);
    // The blend mode is renderer state that outlasts the draw, so it goes back to Alpha for
    // whoever draws next.
    renderer.SetBlendMode(BlendMode::Alpha);
    return Capture();
}

// What the draw means, written out as raw SDL: the region from the picture's own texture, the
// origin scaled with it, negative scales as flips.
Frame ImageDrawCheck::ViaOwnTexture(const ImageDrawCase& c)
{
    const ImageDraw& how = c.how;
    ClearToBackground();
    const SDL_Rect whole{0, 0, width, height};
    SDL_Rect region = whole;
    // The region is clipped to the picture: in one 20 wide, x -2 with width 10 becomes x 0 with
    // width 8. With no overlap the expected frame is the bare background.
    if (how.region && !SDL_GetRectIntersection(&*how.region, &whole, &region)) {
        return Capture();
    }
    const float sx = std::fabs(how.scaleX);
    const float sy = std::fabs(how.scaleY);
    if (sx == 0.0f || sy == 0.0f) {
        return Capture();
    }
    SDL_SetTextureScaleMode(own, c.filter == ImageFilter::Linear ? SDL_SCALEMODE_LINEAR
                                                                 : SDL_SCALEMODE_NEAREST);
    SDL_SetTextureColorMod(own, how.tint.r, how.tint.g, how.tint.b);
    SDL_SetTextureAlphaMod(own, how.tint.a);
    SDL_SetTextureBlendMode(own, c.sdlBlend);
    const SDL_FRect source{static_cast<float>(region.x), static_cast<float>(region.y),
                           static_cast<float>(region.w), static_cast<float>(region.h)};
    // SDL takes the rotation centre relative to the target's top left corner. With origin.x 4,
    // scaleX -2 and x 100, the centre is 8 and the target starts at 92, so the origin still lands
    // on 100.
    const SDL_FPoint center{how.origin.x * sx, how.origin.y * sy};
    const SDL_FRect target{how.x - center.x, how.y - center.y, source.w * sx, source.h * sy};
    int flip = SDL_FLIP_NONE;
    // A flip and a negative scale cancel each other; only one of the two alone mirrors the
    // picture.
    if (how.flipX != (how.scaleX < 0.0f)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (how.flipY != (how.scaleY < 0.0f)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_RenderTextureRotated(renderer.GetSDLRenderer(), own, &source, &target, how.rotation,
                             &center, static_cast<SDL_FlipMode>(flip));
    return Capture();
}

int ImageDrawCheck::DifferingPixels(const ImageDrawCase& c)
{
    const Frame expected = ViaOwnTexture(c);
    const Frame actual = ViaEngine(c);
    int count = 0;
    for (std::size_t i = 0; i < expected.pixels.size() && i < actual.pixels.size(); ++i) {
        const Rgba& e = expected.pixels[i];
        const Rgba& a = actual.pixels[i];
        const bool near = std::abs(e.r - a.r) <= 1 && std::abs(e.g - a.g) <= 1 &&
                          std::abs(e.b - a.b) <= 1 && std::abs(e.a - a.a) <= 1;
        count += near ? 0 : 1;
    }
    return count;
}

std::string ImageDrawCheck::Differences(const ImageDrawCase& c)
{
    const Frame expected = ViaOwnTexture(c);
    const Frame actual = ViaEngine(c);
    if (expected.pixels.size() != actual.pixels.size()) {
        return "frames of different sizes";
    }
    std::ostringstream out;
    int count = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const Rgba& e = expected.At(x, y);
            const Rgba& a = actual.At(x, y);
            const bool near = std::abs(e.r - a.r) <= 1 && std::abs(e.g - a.g) <= 1 &&
                              std::abs(e.b - a.b) <= 1 && std::abs(e.a - a.a) <= 1;
            // The increment runs only for a pixel that differs, and goes on past five: with 7
            // differing pixels, five are described and the total still says 7.
            if (!near && count++ < 5) {
                out << "(" << x << ", " << y << "): expected " << e << ", drawn " << a << "; ";
            }
        }
    }
    if (count > 0) {
        out << count << " pixels differ";
    }
    return out.str();
}
