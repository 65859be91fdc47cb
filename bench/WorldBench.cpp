// A world larger than the screen against raw SDL3, in one run, paired: a camera over 10,000
// sprites of 32 x 32 from one shared page, of which about 500 are in view, against raw SDL
// drawing all 10,000 and drawing just the ones in view; a render target drawn into and drawn
// against raw SDL_SetRenderTarget doing the same; and 10,000 live particles, the engine's own
// time per frame (Update and the batch built, SDL's drawing apart) and the heap allocations of
// the frames after warm-up, counted.
//   pinewhistle_world_bench software   (SDL's dummy driver, software renderer)
//   pinewhistle_world_bench opengl     (SDL's OpenGL renderer; run it under an X server)
// Times are wall clock: a GPU renderer's work runs on other threads.
#include "AllocationCounter.h"
#include "PictureBytes.h"
#include "pinewhistle/graphics/Camera2D.h"
#include "pinewhistle/graphics/RenderTarget.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/graphics/particles/ParticleEmitter.h"

#include <SDL3/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pw = pinewhistle;

namespace {

using Clock = std::chrono::steady_clock;

// The view size used throughout: the window, the camera origin and the rectangle tested for
// visibility all take it from here.
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kSprites = 10000;
constexpr int kSide = 32;
// About 500 of 10,000 sprites in an 800 x 600 view: a world of twenty views.
constexpr float kWorldWidth = 3600.0f;
constexpr float kWorldHeight = 2700.0f;
constexpr int kTargetRects = 200;
constexpr int kParticles = 10000;
constexpr int kRounds = 15;
// One timing covers this many frames, so a paired comparison draws 15 x 4 = 60 frames on either
// side.
constexpr int kFramesPerBurst = 4;

// Milliseconds spent inside SDL_RenderGeometry so far (see its definition below).
double sdlGeometryMs = 0.0;

// Mean time of one run, not the total; times must be above zero because it is the divisor.
double Milliseconds(const std::function<void()>& run, int times)
{
    const auto start = Clock::now();
    for (int i = 0; i < times; ++i) {
        run();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / times;
}

// Takes its own copy, so sorting leaves the caller's samples in order of measurement. The list
// must not be empty. Of 15 values it returns the eighth; of an even number, such as 60, the upper
// of the two middle ones, with no averaging.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median over rounds of a's time ÷ b's, the order alternating; also the median times.
struct Paired {
    // Median of the ratios of the rounds, which need not equal aMs / bMs. With a = 1, 2, 9 and b =
    // 2, 1, 10 the ratios are 0.5, 2 and 0.9, so this is 0.9, while both median times are 2.
    double ratio;
    double aMs;
    double bMs;
};

Paired Measure(const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> ratios;
    std::vector<double> as;
    std::vector<double> bs;
    for (int round = 0; round < kRounds; ++round) {
        double ta = 0.0;
        double tb = 0.0;
        // Even rounds run a first and odd rounds b first, so neither side always gains or loses
        // from what the other left behind, such as warm caches.
        if (round % 2 == 0) {
            ta = Milliseconds(a, kFramesPerBurst);
            tb = Milliseconds(b, kFramesPerBurst);
        } else {
            tb = Milliseconds(b, kFramesPerBurst);
            ta = Milliseconds(a, kFramesPerBurst);
        }
        // Divided within the round, where both times were taken close together, so a slow spell of
        // the machine tends to hit both and cancel out.
        ratios.push_back(ta / tb);
        as.push_back(ta);
        bs.push_back(tb);
    }
    return {Median(ratios), Median(as), Median(bs)};
}

// The goal is only printed text; nothing here compares the ratio with it or changes the exit code.
void Report(const char* what, const Paired& p, const char* goal)
{
    std::printf("%-62s %6.3f  (%.3f ms vs %.3f ms; goal %s)\n", what, p.ratio, p.aMs, p.bMs, goal);
}

// Presents, then reads one pixel back, which waits for the frame to be drawn.
void EndFrame(pw::Renderer& renderer)
{
    // Both sides of every comparison end their frames here, so the cost of presenting and reading
    // back is in both times and pulls the ratio towards 1.
    renderer.Present();
    const SDL_Rect one{400, 300, 1, 1};
    // SDL hands back a new surface on each read, which the caller owns; without the destroy every
    // frame would leak one.
    SDL_DestroySurface(SDL_RenderReadPixels(renderer.GetSDLRenderer(), &one));
}

// Draws one fixed set of sprites either through the engine's camera or by plain SDL calls. It
// keeps a reference to the renderer and textures made from it, so it must be gone before the
// renderer is destroyed.
class World {
public:
    explicit World(pw::Renderer& target) : renderer(target), images(target.GetSDLRenderer())
    {
        const std::string png = EncodedPng(kSide, kSide, PatternPixels(kSide, kSide, 3));
        if (!images.LoadFromMemory("sprite", AsBytes(png))) {
            std::exit(1);
        }
        sprite = images.Get("sprite");
        // The fixed seed gives the same places on every run with the same standard library, so
        // ratios from different runs describe the same scene.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(0.0f, kWorldWidth);
        std::uniform_real_distribution<float> down(0.0f, kWorldHeight);
        for (int i = 0; i < kSprites; ++i) {
            const float x = across(random);
            const float y = down(random);
            places.push_back({x, y});
        }
        // The world's centre (1800, 1350) lands on the window's centre (400, 300). Raw repeats
        // this placement by hand, so a change here needs the same change there.
        camera.SetPosition({kWorldWidth / 2, kWorldHeight / 2});
        camera.SetOrigin({kWindowWidth / 2.0f, kWindowHeight / 2.0f});
        const SDL_FRect seen = camera.VisibleWorld({0, 0, kWindowWidth, kWindowHeight});
        for (const SDL_FPoint& p : places) {
            // Places are top-left corners, so the side is added to catch sprites that reach in
            // from the left or above. Corners may thus lie in an area of 832 x 632, about 5.4% of
            // the world, or some 540 sprites. Touching edges count as in view.
            if (p.x + kSide >= seen.x && p.x <= seen.x + seen.w && p.y + kSide >= seen.y &&
                p.y <= seen.y + seen.h) {
                visible.push_back(p);
            }
        }
    }

    std::size_t Visible() const { return visible.size(); }

    // Submits all 10,000 sprites and leaves those out of view to the renderer; the comparison with
    // RawVisible shows what that costs over knowing the visible ones beforehand.
    void Engine()
    {
        renderer.Clear();
        renderer.SetCamera(camera);
        for (const SDL_FPoint& p : places) {
            renderer.DrawImage(sprite, p.x, p.y);
        }
        // The renderer is shared with the other measurements, so the camera is not left set for
        // whatever draws next.
        renderer.ClearCamera();
        EndFrame(renderer);
    }

    // Raw SDL from the same page, each sprite offset by hand as the camera would.
    void Raw(const std::vector<SDL_FPoint>& drawn)
    {
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        const pw::TextureRegion region = sprite;
        // The sprite is only a part of its page, so the source rectangle starts at the region's
        // corner and not at 0, 0.
        const SDL_FRect source{region.corner.x, region.corner.y, kSide, kSide};
        // Works out as 400 - 1800 = -1400 and 300 - 1350 = -1050: a sprite at world (1500, 1100)
        // is drawn at (100, 50).
        const SDL_FPoint shift{kWindowWidth / 2.0f - kWorldWidth / 2,
                               kWindowHeight / 2.0f - kWorldHeight / 2};
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const SDL_FPoint& p : drawn) {
            const SDL_FRect target{p.x + shift.x, p.y + shift.y, kSide, kSide};
            SDL_RenderTexture(sdl, region.texture, &source, &target);
        }
        EndFrame(renderer);
    }
    void RawAll() { Raw(places); }
    void RawVisible() { Raw(visible); }

private:
    pw::Renderer& renderer;
    pw::ImageManager images;
    pw::ImageHandle sprite;
    pw::Camera2D camera;
    std::vector<SDL_FPoint> places;
    std::vector<SDL_FPoint> visible;
};

// Rectangles of a few colours into a 256 x 256 target, then the target drawn twice as large.
class TargetFrame {
public:
    // Sets up two targets of equal size, the engine's and a plain SDL texture, so that both sides
    // fill and scale the same number of pixels.
    explicit TargetFrame(pw::Renderer& target) : renderer(target)
    {
        if (!offscreen.Create(renderer, 256, 256)) {
            std::exit(1);
        }
        raw = SDL_CreateTexture(renderer.GetSDLRenderer(), SDL_PIXELFORMAT_RGBA8888,
                                SDL_TEXTUREACCESS_TARGET, 256, 256);
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        // SDL scales textures linearly unless told otherwise; this choice would affect the doubled
        // drawing.
        SDL_SetTextureScaleMode(raw, SDL_SCALEMODE_NEAREST);
    }
    // The texture belongs to this object and must be released while its renderer still exists,
    // which the inner block in main ensures.
    ~TargetFrame() { SDL_DestroyTexture(raw); }

    void Engine()
    {
        renderer.Clear();
        {
            // The braces end the scope before DrawTarget, so the target is no longer being drawn
            // into when it is itself drawn to the window.
            pw::Renderer::TargetScope into(renderer, offscreen);
            renderer.Clear({0, 0, 0, 0});
            for (int i = 0; i < kTargetRects; ++i) {
                // The remainders are at most 239, so a 16-pixel square ends at 255 at the latest
                // and is never clipped. Rectangle 7 lies at (259 % 240, 371 % 240) = (19, 131).
                // Raw uses the same formulas and must stay in step.
                renderer.DrawRect((i * 37) % 240, (i * 53) % 240, 16, 16, Colour(i));
            }
        }
        pw::ImageDraw how;
        how.x = 100.0f;
        how.y = 50.0f;
        how.scaleX = 2.0f;
        how.scaleY = 2.0f;
        renderer.DrawTarget(offscreen, how);
        EndFrame(renderer);
    }

    void Raw()
    {
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderTarget(sdl, raw);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < kTargetRects; ++i) {
            const SDL_Color c = Colour(i);
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
            const SDL_FRect rect{static_cast<float>((i * 37) % 240),
                                 static_cast<float>((i * 53) % 240), 16, 16};
            SDL_RenderFillRect(sdl, &rect);
        }
        // Null selects the window again; the target texture can't be the source of a drawing into
        // itself.
        SDL_SetRenderTarget(sdl, nullptr);
        // The same place and size as the engine's draw: 256 x 2 = 512 on each side, at (100, 50).
        const SDL_FRect target{100.0f, 50.0f, 512.0f, 512.0f};
        SDL_RenderTexture(sdl, raw, nullptr, &target);
        EndFrame(renderer);
    }

private:
    static SDL_Color Colour(int i)
    {
        // The casts wrap modulo 256, so any index gives a valid colour: i = 7 gives red 280 - 256
        // = 24 and green 115, and i = 13 gives green -5, which becomes 251. The alpha below 255
        // makes overlapping rectangles blend.
        return {static_cast<Uint8>(i * 40), static_cast<Uint8>(255 - i * 20), 180, 220};
    }

    pw::Renderer& renderer;
    pw::RenderTarget offscreen;
    SDL_Texture* raw = nullptr;
};

pw::EmitterSettings TenThousand()
{
    pw::EmitterSettings settings;
    settings.capacity = kParticles;
    // At 60 steps a second this asks for 100 particles a step. With lifetimes averaging 2 seconds,
    // demand would settle near 12,000, above the capacity, to keep the emitter full.
    settings.rate = 6000.0f;
    settings.lifetime = {1.5f, 2.5f};
    settings.area = {300.0f, 200.0f};
    settings.speed = {10.0f, 60.0f};
    settings.gravity = {0.0f, 20.0f};
    settings.startSize = {3.0f, 6.0f};
    settings.endSize = {1.0f, 2.0f};
    settings.spin = {-90.0f, 90.0f};
    settings.startColor = {255, 200, 80, 255};
    settings.endColor = {255, 60, 20, 0};
    settings.blend = pw::BlendMode::Additive;
    return settings;
}

// Needs an image named "sprite" already loaded in images.
void MeasureParticles(pw::Renderer& renderer, pw::ImageManager& images)
{
    pw::ParticleEmitter emitter(TenThousand());
    emitter.SetPosition({0.0f, 0.0f});
    pw::Camera2D camera;
    camera.SetOrigin({kWindowWidth / 2.0f, kWindowHeight / 2.0f});
    const pw::ImageHandle spark = images.Get("sprite");
    // A fixed step, not the measured time, so a slow machine simulates the same 60 steps as a fast
    // one.
    constexpr float kStep = 1.0f / 60.0f;
    // Asks for the full number at once, so the first frames are not measured on a nearly empty
    // emitter.
    emitter.Burst(kParticles);
    std::vector<double> updates;
    std::vector<double> ownWork;
    std::vector<double> wholeFrames;
    std::vector<double> sdlQueue;
    std::size_t allocations = 0;
    int fewest = kParticles;
    for (int round = 0; round < 60; ++round) {
        renderer.Clear();
        const auto start = Clock::now();
        std::size_t counted = 0;
        // The total also holds time from earlier frames, so only its growth from here belongs to
        // this one.
        const double sdlBefore = sdlGeometryMs;
        {
            const AllocationCounter counter;
            emitter.Update(kStep);
            const auto updated = Clock::now();
            renderer.SetCamera(camera);
            emitter.Draw(renderer, spark);
            renderer.ClearCamera();
            // SDL queues the batch here (timed apart) and draws it when flushed.
            const auto built = Clock::now();
            // Read before the push_back calls below, whose growing vectors would otherwise be
            // counted as allocations of the frame.
            counted = counter.Count();
            updates.push_back(std::chrono::duration<double, std::milli>(updated - start).count());
            // Time up to the built batch less SDL's share: 0.70 ms with 0.25 ms inside
            // SDL_RenderGeometry leaves 0.45 ms.
            ownWork.push_back(std::chrono::duration<double, std::milli>(built - start).count() -
                              (sdlGeometryMs - sdlBefore));
            sdlQueue.push_back(sdlGeometryMs - sdlBefore);
        }
        SDL_FlushRenderer(renderer.GetSDLRenderer());
        EndFrame(renderer);
        wholeFrames.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        fewest = std::min(fewest, emitter.GetLiveCount());
        // Rounds 0 to 9 are warm-up and add nothing; rounds 10 to 59 are the 50 frames reported.
        allocations += round >= 10 ? counted : 0;
    }
    std::printf("%d particles (fewest live %d), medians of 60 frames: Update %.3f ms; Update and "
                "the batch built, the engine's own %.3f ms (goal <= 0.5); SDL_RenderGeometry "
                "queueing it %.3f ms; the whole frame with SDL's drawing %.3f ms; heap "
                "allocations in the 50 frames after warm-up: %zu (goal 0)\n",
                kParticles, fewest, Median(updates), Median(ownWork), Median(sdlQueue),
                Median(wholeFrames), allocations);
}

} // namespace

// SDL's own time queueing the batch, kept apart from the engine's: the executable's definition
// takes the library's place, times it, and forwards to SDL's, found by RTLD_NEXT.
extern "C" bool SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                   const SDL_Vertex* vertices, int num_vertices, const int* indices,
                                   int num_indices)
{
    using Draw = bool (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
    // Looked up once, on the first call, and before the clock starts. Calling SDL_RenderGeometry
    // by name here would call this function again without end.
    static const auto draw = reinterpret_cast<Draw>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    const auto start = Clock::now();
    const bool drawn = draw(renderer, texture, vertices, num_vertices, indices, num_indices);
    sdlGeometryMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return drawn;
}

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "software";
    if (mode != "software" && mode != "opengl") {
        std::fprintf(stderr, "usage: %s [software | opengl]\n", argv[0]);
        return 2;
    }
    // The driver hints must be set before SDL_Init and the creation of the renderer, which read
    // them.
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, mode == "software" ? "dummy" : "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, mode == "software" ? "software" : "opengl");
    // With vsync on, presenting would wait for the display and the times would show its refresh
    // rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pinewhistle", kWindowWidth, kWindowHeight, 0);
    pw::Renderer renderer;
    if (window == nullptr || !renderer.Init(window)) {
        std::fprintf(stderr, "no %s renderer: %s\n", mode.c_str(), SDL_GetError());
        return 1;
    }
    std::printf("%s renderer, %u cores; %d rounds of %d frames, medians\n",
                SDL_GetRendererName(renderer.GetSDLRenderer()), std::thread::hardware_concurrency(),
                kRounds, kFramesPerBurst);
    {
        // The block destroys the world and the target, with their textures, before the renderer
        // goes.
        World world(renderer);
        std::printf("%d sprites of %d x %d in a %.0f x %.0f world, %zu in view\n", kSprites, kSide,
                    kSide, kWorldWidth, kWorldHeight, world.Visible());
        Report("camera over the world / raw SDL drawing all of it",
               Measure([&] { world.Engine(); }, [&] { world.RawAll(); }), "<= 0.15");
        Report("camera over the world / raw SDL drawing the ones in view",
               Measure([&] { world.Engine(); }, [&] { world.RawVisible(); }), "<= 1.05");
        TargetFrame target(renderer);
        Report("a target drawn into and drawn / raw SDL_SetRenderTarget",
               Measure([&] { target.Engine(); }, [&] { target.Raw(); }), "<= 1.05");
    }
    {
        pw::ImageManager images(renderer.GetSDLRenderer());
        const std::string png = EncodedPng(8, 8, PatternPixels(8, 8, 5));
        if (!images.LoadFromMemory("sprite", AsBytes(png))) {
            return 1;
        }
        MeasureParticles(renderer, images);
    }
    // Taken down in reverse order of creation: the renderer before the window it draws to, and SDL
    // last.
    renderer.Destroy();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
