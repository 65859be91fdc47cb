// The asset reload's cost per frame with 1,000 watched files: 1,000 small pictures loaded from
// files into the picture registry on SDL's dummy driver, the reload's frame share (AssetReload's
// Poll) timed frame by frame, a whole round of looks at every file timed as the price of one
// look, and the frames from a file's change to its picture drawn anew counted.
//   pinewhistle_reload_bench
#include "PictureBytes.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/text/FontManager.h"
#include "platform/FileWatch.h"
#include "reload/AssetReload.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace pw = pinewhistle;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 1000;
constexpr int kFrames = 5000;
constexpr int kRounds = 200;
constexpr int kSide = 4;

// The seed is one byte, so a file number past 255 wraps: picture 500 gets seed 244, the same as
// picture 244.
std::string Png(std::uint8_t seed)
{
    return EncodedPng(kSide, kSide, PatternPixels(kSide, kSide, seed));
}

// Appended, not "picture" + ...: MinGW's GCC 12 takes that operator+ for an overlapping copy.
std::string PictureName(int i)
{
    return std::string("picture").append(std::to_string(i));
}

double Micros(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Takes its own copy to sort, so the caller's values keep their order. The index is cut down to a
// whole number: for 5000 values, 0.5 gives 2499 and 0.99 gives 4949. The values must not be empty,
// since size() - 1 would wrap, and share must lie between 0 and 1.
double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// The frames from a change of the file to the picture's new pixels, polling as the frame does.
int FramesToReload(pw::AssetReload& reload, pw::ImageManager& images, pw::FontManager& fonts,
                   const fs::path& file, const std::string& name)
{
    // Fetched once and read again after each poll, so the loop ends early only when the reload
    // shows through a handle taken before it.
    const pw::ImageHandle handle = images.Get(name);
    const RgbaPixels before = Copied(handle.GetPixels());
    // Seed 251 differs from the 244 that picture 500 was written with; equal pixels would keep the
    // loop running to its cap. The temporary stream closes at the end of the statement, before the
    // time is set.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << Png(251);
    // Moved a second ahead so that the time differs even where the file system's clock is coarse.
    // It has to follow the write, which sets the time itself.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    int frames = 0;
    // The cap of 10,000 polls ends the wait if the new pixels never appear, and is then the number
    // returned.
    while (Copied(handle.GetPixels()) == before && frames < 10 * kFiles) {
        reload.Poll(images, fonts);
        ++frames;
    }
    return frames;
}

} // namespace

// Exits with 0 when the median frame meets the goal, 2 when it does not and 1 when the set-up
// fails.
int main()
{
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("reload bench", 64, 64, 0);
    // Without a window no renderer is tried, so the one null check below covers both failures.
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, "software") : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    const fs::path dir = fs::temp_directory_path() / "pinewhistle-reload-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Declared outside the block because the block's end destroys the registry, fonts and reload
    // while the renderer they were used with still exists.
    int result = 0;
    {
        pw::ImageManager images(renderer);
        pw::FontManager fonts;
        std::vector<std::string> paths;
        for (int i = 0; i < kFiles; ++i) {
            paths.push_back((dir / (PictureName(i) + ".png")).string());
            std::ofstream(paths.back(), std::ios::binary) << Png(static_cast<std::uint8_t>(i));
            if (!images.Load(PictureName(i), paths.back())) {
                return 1;
            }
        }
        pw::AssetReload reload;
        // Polled once before the clock starts, so that the first call's work stays out of the
        // timed frames.
        reload.Poll(images, fonts);
        std::vector<double> frames;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = Clock::now();
            reload.Poll(images, fonts);
            frames.push_back(Micros(Clock::now() - start));
        }
        // A watch of its own over the same paths times the looks alone, without any reloading.
        pw::FileWatch watch;
        watch.Watch(paths);
        std::vector<double> rounds;
        std::vector<std::size_t> changed;
        for (int round = 0; round < kRounds; ++round) {
            const auto start = Clock::now();
            watch.Poll(paths.size(), changed);
            rounds.push_back(Micros(Clock::now() - start));
        }
        // Runs last, because it changes a file and the timings above are meant for files that stay
        // as they are.
        const int noticed =
            FramesToReload(reload, images, fonts, paths[kFiles / 2], PictureName(kFiles / 2));
        const double median = Percentile(frames, 0.5);
        std::printf("asset reload, %d watched files, %zu looked at per frame (%d frames)\n", kFiles,
                    pw::AssetReload::kFilesPerFrame, kFrames);
        std::printf(
            "  per frame: median %.1f us, 99th percentile %.1f us (goal: median <= 100 us)\n",
            median, Percentile(frames, 0.99));
        std::printf("  one look at every file: median %.1f us, %.2f us a file\n",
                    Percentile(rounds, 0.5), Percentile(rounds, 0.5) / kFiles);
        // The round is rounded up: at 16 files a frame, for example, 1000 files would take 63
        // frames, not 62.
        std::printf("  a changed picture drawn anew %d frames after its change (noticed within "
                    "a round of %zu frames, loaded in the frame after)\n",
                    noticed,
                    (kFiles + pw::AssetReload::kFilesPerFrame - 1) /
                        pw::AssetReload::kFilesPerFrame);
        result = median <= 100.0 ? 0 : 2;
    }
    fs::remove_all(dir);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
