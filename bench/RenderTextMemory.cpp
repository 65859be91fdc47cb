// Resident memory over 100,000 RenderText calls on the dummy driver, each texture destroyed
// right away, as the overlay and the caption do every frame. Prints the resident set from
// /proc/self/statm at intervals and the number of textures still alive at the end; fails when
// one is left behind.
#include "DummyFrame.h"
#include "TextureCounter.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace pinewhistle;

namespace {

constexpr int kCalls = 100000;
constexpr int kReportEvery = 10000;
// Allocator pools and SDL's first texture settle during these calls, before the baseline.
constexpr int kWarmUpCalls = 1000;

long ResidentKiB()
{
    long sizePages = 0;
    long residentPages = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> sizePages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

void Draw(TextRenderer& text, int call)
{
    // The overlay's changing figure, and now and then the scene caption.
    const std::string figure = std::to_string(call % 1000);
    const bool caption = call % 7 == 0;
    int width = 0;
    int height = 0;
    SDL_Texture* texture =
        caption ? text.RenderText("Roboto", "GameScene l\xE4uft!", 10, {255, 255, 255, 255}, &width,
                                  &height)
                : text.RenderText("Roboto", figure, 24, {255, 255, 255, 255}, &width, &height);
    SDL_DestroyTexture(texture);
}

} // namespace

int main()
{
    DummyFrame frame;
    if (!frame.Open(PINEWHISTLE_ASSETS_ROOT)) {
        return 1;
    }
    for (int call = 0; call < kWarmUpCalls; ++call) {
        Draw(frame.Text(), call);
    }
    const long baseline = ResidentKiB();
    std::printf("RenderText memory: resident %ld KiB after %d warm-up calls\n", baseline,
                kWarmUpCalls);
    long highest = baseline;
    for (int call = 1; call <= kCalls; ++call) {
        Draw(frame.Text(), call);
        if (call % kReportEvery == 0) {
            const long resident = ResidentKiB();
            highest = resident > highest ? resident : highest;
            std::printf("  after %6d calls: resident %ld KiB (%+ld KiB), live textures %d\n", call,
                        resident, resident - baseline, TextureCounter::Live());
        }
    }
    const int live = TextureCounter::Live();
    std::printf("RenderText memory: %d calls, %d textures created, %d alive; resident grew by "
                "at most %ld KiB\n",
                kCalls, TextureCounter::Created(), live, highest - baseline);
    frame.Close();
    return live == 0 ? 0 : 1;
}
