// Sprites and pictures against raw SDL3, in one run, paired: 10,000 sprites of 32 x 32, each with
// its own position, rotation and tint, drawn, presented and one pixel read back per frame;
// eight pictures interleaved and one picture, through the engine (packed pages) and through raw
// SDL_RenderTextureRotated from a texture of each picture's own; and a 1024 x 1024 PNG decoded
// through the image registry against stb_image called directly on the same bytes.
//   pinewhistle_sprite_bench software   (SDL's dummy driver, software renderer)
//   pinewhistle_sprite_bench opengl     (SDL's OpenGL renderer; run it under an X server)
// Times are wall clock: a GPU renderer's work runs on other threads.
#include "PictureBytes.h"
#include "StbImageBaseline.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pw = pinewhistle;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSprites = 10000;
constexpr int kSide = 32;
constexpr int kPictures = 8;
constexpr int kFramesPerBurst = 4;
// An odd count makes the median one of the measured values: of 15 sorted results, index 7 has
// seven on either side.
constexpr int kRounds = 15;
constexpr int kDecodeRounds = 9;
constexpr double kFrameBudgetMs = 16.7;

// x and y are where the sprite's centre lands, since both drawing paths turn it about its middle;
// rotation is in degrees.
struct Sprite {
    float x;
    float y;
    float rotation;
    SDL_Color tint;
};

std::vector<Sprite> MakeSprites()
{
    // The fixed seed repeats the same sequence in each run, so runs built with the same standard
    // library draw the same sprites.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0.0f, 800.0f);
    std::uniform_real_distribution<float> down(0.0f, 600.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    std::uniform_int_distribution<int> channel(64, 255);
    std::vector<Sprite> sprites;
    for (int i = 0; i < kSprites; ++i) {
        sprites.push_back(
            {across(random), down(random), turn(random),
             SDL_Color{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                       static_cast<Uint8>(channel(random)), 255}});
    }
    return sprites;
}

// Holds each picture twice, as a handle from the image registry and as a plain SDL texture made
// from the same pixels, so that Engine and Raw draw the same sprites by two routes. The raw
// textures belong to the Scene and to the SDL renderer that made them, so a Scene has to be gone
// before that renderer is destroyed.
class Scene {
public:
    explicit Scene(pw::Renderer& target) : renderer(target), images(target.GetSDLRenderer())
    {
        for (int i = 0; i < kPictures; ++i) {
            const RgbaPixels pixels =
                PatternPixels(kSide, kSide, static_cast<std::uint8_t>(i * 29));
            const std::string png = EncodedPng(kSide, kSide, pixels);
            if (!images.LoadFromMemory(std::to_string(i), AsBytes(png))) {
                std::exit(1);
            }
            pictures.push_back(images.Get(std::to_string(i)));
            SDL_Texture* texture =
                SDL_CreateTexture(target.GetSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                  SDL_TEXTUREACCESS_STATIC, kSide, kSide);
            // The last argument is the length of a row in bytes: 32 pixels of 4 bytes make 128.
            SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // SDL scales new textures linearly unless told otherwise, so nearest sampling has to
            // be asked for.
            SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
            textures.push_back(texture);
        }
    }
    ~Scene()
    {
        for (SDL_Texture* texture : textures) {
            SDL_DestroyTexture(texture);
        }
    }

    // pictureCount runs from 1 to kPictures. With 8, neighbouring sprites use different pictures
    // (sprite 9 takes picture 1); with 1, all of them share picture 0.
    void Engine(int pictureCount)
    {
        Frame([&](const Sprite& sprite, int i) {
            pw::ImageDraw how;
            how.x = sprite.x;
            how.y = sprite.y;
            how.rotation = sprite.rotation;
            how.origin = {kSide / 2.0f, kSide / 2.0f};
            how.tint = sprite.tint;
            renderer.DrawImage(pictures[static_cast<std::size_t>(i % pictureCount)], how);
        });
    }

    void Raw(int pictureCount)
    {
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        Frame([&](const Sprite& sprite, int i) {
            SDL_Texture* texture = textures[static_cast<std::size_t>(i % pictureCount)];
            // Colour and alpha modulation are state of the texture, which many sprites share, so
            // they are set again before each draw.
            SDL_SetTextureColorMod(texture, sprite.tint.r, sprite.tint.g, sprite.tint.b);
            SDL_SetTextureAlphaMod(texture, sprite.tint.a);
            // SDL wants the top left corner here: a sprite at (400, 300) gets a target starting at
            // (384, 284), and the turning point is given relative to that corner.
            const SDL_FRect target{sprite.x - kSide / 2.0f, sprite.y - kSide / 2.0f, kSide, kSide};
            const SDL_FPoint centre{kSide / 2.0f, kSide / 2.0f};
            SDL_RenderTextureRotated(sdl, texture, nullptr, &target, sprite.rotation, &centre,
                                     SDL_FLIP_NONE);
        });
    }

private:
    // Engine and Raw both go through this frame, so clearing, presenting and reading back cost
    // both sides alike and only the draw calls differ.
    void Frame(const std::function<void(const Sprite&, int)>& draw)
    {
        renderer.Clear();
        for (int i = 0; i < kSprites; ++i) {
            draw(sprites[static_cast<std::size_t>(i)], i);
        }
        renderer.Present();
        // One pixel read back waits for the frame to be drawn.
        const SDL_Rect one{400, 300, 1, 1};
        // The read returns a new surface that the caller owns; it is freed at once so that frames
        // don't pile up memory.
        SDL_DestroySurface(SDL_RenderReadPixels(renderer.GetSDLRenderer(), &one));
    }

    pw::Renderer& renderer;
    pw::ImageManager images;
    std::vector<pw::ImageHandle> pictures;
    std::vector<SDL_Texture*> textures;
    std::vector<Sprite> sprites = MakeSprites();
};

// Returns the mean time of one run, so a burst of four frames gives milliseconds per frame. times
// must not be 0.
double Milliseconds(const std::function<void()>& run, int times)
{
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) {
        run();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / times;
}

// Takes its own copy, so sorting leaves the caller's order alone. values must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median over rounds of a's time ÷ b's, the order alternating; also the median time of a.
struct Paired {
    double ratio;
    double aMs;
    // The three medians are taken separately, so ratio need not equal aMs / bMs. With a at 1, 2, 9
    // and b at 2, 1, 3 the ratios are 0.5, 2 and 3: their median is 2, while both times have a
    // median of 2.
    double bMs;
};

Paired Measure(const std::function<void()>& a, const std::function<void()>& b, int rounds,
               int times)
{
    std::vector<double> ratios;
    std::vector<double> as;
    std::vector<double> bs;
    for (int round = 0; round < rounds; ++round) {
        double ta = 0.0;
        double tb = 0.0;
        // Over 15 rounds a goes first in eight and b in seven, so a drift in load or clock speed
        // doesn't keep favouring one side.
        if (round % 2 == 0) {
            ta = Milliseconds(a, times);
            tb = Milliseconds(b, times);
        } else {
            tb = Milliseconds(b, times);
            ta = Milliseconds(a, times);
        }
        ratios.push_back(ta / tb);
        as.push_back(ta);
        bs.push_back(tb);
    }
    return {Median(ratios), Median(as), Median(bs)};
}

// The goal is only printed beside the result; nothing compares the two, and the exit code doesn't
// depend on it.
void Report(const char* what, const Paired& p, const char* goal)
{
    std::printf("%-58s %6.3f  (%.2f ms vs %.2f ms; goal %s)\n", what, p.ratio, p.aMs, p.bMs, goal);
}

void MeasureDecoding(SDL_Renderer* sdl)
{
    const RgbaPixels pixels = PatternPixels(1024, 1024, 3);
    // Encoded once, outside the timed calls, so both sides are timed on reading the same bytes and
    // not on producing them.
    const std::string png = EncodedPng(1024, 1024, pixels);
    pw::ImageManager images(sdl);
    const Paired decode = Measure(
        [&] {
            if (!images.LoadFromMemory("large", AsBytes(png))) {
                std::exit(1);
            }
        },
        [&] {
            if (!DecodeWithStbImage(png)) {
                std::exit(1);
            }
        },
        kDecodeRounds, 2);
    Report("1024 x 1024 PNG through the registry / stb_image directly", decode, "<= 1.05");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "software";
    if (mode != "software" && mode != "opengl") {
        std::fprintf(stderr, "usage: %s [software | opengl]\n", argv[0]);
        return 2;
    }
    // SDL picks its video driver during SDL_Init and its render driver when the renderer is
    // created, so the hints have to come before both.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, mode == "software" ? "dummy" : "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, mode == "software" ? "software" : "opengl");
    // With vsync on, presenting would wait for the display and hide the difference between the two
    // sides.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pinewhistle", 800, 600, 0);
    pw::Renderer renderer;
    if (window == nullptr || !renderer.Init(window)) {
        std::fprintf(stderr, "no %s renderer: %s\n", mode.c_str(), SDL_GetError());
        return 1;
    }
    std::printf("%s renderer, %u cores; %d sprites of %d x %d a frame, %d rounds, medians\n",
                SDL_GetRendererName(renderer.GetSDLRenderer()), std::thread::hardware_concurrency(),
                kSprites, kSide, kSide, kRounds);
    {
        // The inner block ends the Scene, and with it its textures and registry, while the
        // renderer is still alive.
        Scene scene(renderer);
        const bool gpu = mode == "opengl";
        const Paired eight = Measure([&] { scene.Engine(kPictures); },
                                     [&] { scene.Raw(kPictures); }, kRounds, kFramesPerBurst);
        Report("eight pictures interleaved: engine / raw SDL", eight, gpu ? "<= 0.20" : "<= 1.05");
        const Paired one =
            Measure([&] { scene.Engine(1); }, [&] { scene.Raw(1); }, kRounds, kFramesPerBurst);
        Report("one picture: engine / raw SDL", one, "<= 1.05");
        // Sprites per frame follow from the median frame time: at 5 ms for 10,000 sprites, 16.7 ms
        // would hold 33,400.
        std::printf("sprites in a %.1f ms frame through the engine: %.0f of one picture, %.0f of "
                    "eight interleaved\n",
                    kFrameBudgetMs, kSprites * kFrameBudgetMs / one.aMs,
                    kSprites * kFrameBudgetMs / eight.aMs);
    }
    MeasureDecoding(renderer.GetSDLRenderer());
    // Torn down in reverse order of creation: the renderer draws to the window, and both need SDL
    // still running.
    renderer.Destroy();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
