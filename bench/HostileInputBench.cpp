// Time and peak memory of what a hostile file or call once made expensive, each case in a child
// process of its own, its peak resident memory taken from where its own work starts: a 55 MiB
// replay with one 30 MiB text line, a picture file of 250 MiB (one file's bytes at the peak, not
// two), and a picture drawn 1000 and 10000 times its size, turned, on the software renderer.
// Prints one line a case; fails when a peak passes its bound.
#include "TempDirectory.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/testing/Replay.h"

#include <SDL3/SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace pinewhistle;

namespace {

constexpr long kMiB = 1024;
constexpr int kMoves = 800000;

// The resident high-water mark, and its reset: what a case's own work adds is measured alone.
long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    long kib = 0;
    while (status >> word) {
        if (word == "VmHWM:") {
            status >> kib;
        }
    }
    return kib;
}

void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs the case in a child; its line, and whether its peak stayed within boundKiB. The case
// calls ResetPeak where the part measured starts.
bool InChild(const char* what, long boundKiB, const std::function<bool()>& run)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const auto start = std::chrono::steady_clock::now();
        const bool done = run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long peak = PeakKiB();
        std::printf("%-52s %8.3f s %8ld MiB peak (bound %ld)%s\n", what, seconds, peak / kMiB,
                    boundKiB / kMiB, done ? "" : " FAILED");
        std::fflush(stdout);
        _exit(done && peak <= boundKiB ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Written line by line, its hash as it goes, so that the writer holds no copy of it: two frames,
// a typed text of 15 MB (30 MB of hexadecimal on one line), then 800,000 pointer moves.
void WriteLongReplay(const std::string& path)
{
    std::uint32_t hash = 2166136261u;
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](const std::string& text) {
        for (const char byte : text) {
            hash ^= static_cast<unsigned char>(byte);
            hash *= 16777619u;
        }
        out << text;
    };
    put("pinewhistle-replay 1\nframe 16\ntext ");
    const std::string hexBlock(std::size_t{1} << 20, '7');
    for (int block = 0; block < 30; ++block) {
        put(hexBlock);
    }
    put("\nframe 16\n");
    for (int i = 0; i < kMoves; ++i) {
        put("mouse-motion " + std::to_string(i) + ".5 0.333333343\n");
    }
    char end[40];
    std::snprintf(end, sizeof end, "end 2 %08x\n", static_cast<unsigned>(hash));
    out << end;
}

bool ReadLongReplay(const std::string& path)
{
    ResetPeak();
    Replay read;
    std::string problem;
    return Replay::Load(path, read, problem) && read.inputs.Inputs().size() == kMoves + 1;
}

// A 1 x 1 PNG behind an ancillary chunk of filler MiB, which the decoder skips.
void WritePicture(const std::string& path, std::uint32_t fillerMiB)
{
    const auto big = [](std::uint32_t value) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
        return bytes;
    };
    std::ofstream out(path, std::ios::binary);
    out << "\x89PNG\r\n\x1a\n"
        << big(13) << "IHDR" << big(1) << big(1) << std::string("\x08\x06\x00\x00\x00", 5)
        << big(0);
    out << big(fillerMiB << 20) << "zzZz";
    const std::string block(1 << 20, '\0');
    for (std::uint32_t written = 0; written < fillerMiB; ++written) {
        out << block;
    }
    out << big(0);
    // zlib of one filter byte and one pixel, then the end.
    out << big(11) << "IDAT" << std::string("\x78\x9c\x63\x60\x00\x02\x00\x00\x05\x00\x01", 11)
        << big(0) << big(0) << "IEND" << big(0);
}

// The dummy driver's software renderer, as the kit draws.
template <typename Body> bool OnSoftwareRenderer(const Body& body)
{
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        return false;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 640, 480, 0);
    Renderer renderer;
    bool done = window != nullptr && renderer.Init(window);
    if (done) {
        ImageManager images(renderer.GetSDLRenderer());
        done = body(renderer, images);
    }
    renderer.Destroy();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return done;
}

bool DrawScaled(const std::string& picture, float scale)
{
    return OnSoftwareRenderer([&](Renderer& renderer, ImageManager& images) {
        if (!images.Load("picture", picture)) {
            return false;
        }
        ResetPeak();
        ImageDraw how;
        how.x = 320;
        how.y = 240;
        how.rotation = 30;
        how.origin = {0.5f, 0.5f};
        how.scaleX = scale;
        how.scaleY = scale;
        renderer.DrawImage(images.Get("picture"), how);
        return SDL_FlushRenderer(renderer.GetSDLRenderer());
    });
}

} // namespace

int main()
{
    const TempDirectory directory;
    const std::string replay = (directory.Path() / "long.replay").string();
    const std::string large = (directory.Path() / "large.png").string();
    const std::string small = (directory.Path() / "small.png").string();
    WritePicture(large, 250);
    WritePicture(small, 0);
    WriteLongReplay(replay);
    bool within = true;
    const std::string replayWhat = "replay of " +
                                   std::to_string(std::filesystem::file_size(replay) >> 20) +
                                   " MiB, one text line of 30 MiB";
    within &= InChild(replayWhat.c_str(), 160 * kMiB, [&] { return ReadLongReplay(replay); });
    within &= InChild("picture file of 250 MiB", 320 * kMiB, [&] {
        return OnSoftwareRenderer([&](Renderer&, ImageManager& images) {
            ResetPeak();
            return images.Load("large", large);
        });
    });
    for (const float scale : {1000.0f, 10000.0f}) {
        const std::string what = "a picture drawn " + std::to_string(static_cast<int>(scale)) +
                                 " times its size, turned";
        within &= InChild(what.c_str(), 64 * kMiB, [&] { return DrawScaled(small, scale); });
    }
    return within ? 0 : 1;
}
