// Resident memory over 100,000 RenderText calls on the dummy driver, each texture destroyed
// right away: first the overlay's figure and the scene caption, as every frame draws them, then
// the twenty long labels of a text-heavy interface. Prints the resident set from
// /proc/self/statm and the minor page faults per call at intervals, and the number of textures
// still alive at the end; fails when one is left behind.
#include "DummyFrame.h"
#include "TextureCounter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using namespace pinewhistle;

namespace {

constexpr int kCalls = 100000;
constexpr int kReportEvery = 10000;
// Allocator pools and SDL's first texture settle during these calls, before the baseline.
constexpr int kWarmUpCalls = 1000;
constexpr SDL_Color kWhite{255, 255, 255, 255};

long ResidentKiB()
{
    long sizePages = 0;
    long residentPages = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> sizePages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void Draw(TextRenderer& text, const std::string& content, int size)
{
    int width = 0;
    int height = 0;
    SDL_Texture* texture = text.RenderText("Roboto", content, size, kWhite, &width, &height);
    SDL_DestroyTexture(texture);
}

// The overlay's changing figure, and now and then the scene caption.
void DrawOverlayOrCaption(TextRenderer& text, int call)
{
    if (call % 7 == 0) {
        Draw(text, "GameScene l\xE4uft!", 10);
    } else {
        Draw(text, std::to_string(call % 1000), 24);
    }
}

void DrawLabel(TextRenderer& text, int call)
{
    const Label& label =
        DummyFrame::Labels()[static_cast<std::size_t>(call) % DummyFrame::Labels().size()];
    Draw(text, label.text, label.size);
}

void Measure(const char* name, TextRenderer& text,
             const std::function<void(TextRenderer&, int)>& draw)
{
    for (int call = 0; call < kWarmUpCalls; ++call) {
        draw(text, call);
    }
    const long baseline = ResidentKiB();
    std::printf("RenderText memory, %s: resident %ld KiB after %d warm-up calls\n", name, baseline,
                kWarmUpCalls);
    long highest = baseline;
    long faults = MinorFaults();
    for (int call = 1; call <= kCalls; ++call) {
        draw(text, call);
        if (call % kReportEvery == 0) {
            const long resident = ResidentKiB();
            const long now = MinorFaults();
            highest = resident > highest ? resident : highest;
            std::printf(
                "  after %6d calls: resident %ld KiB (%+ld KiB), %.2f page faults per call, "
                "live textures %d\n",
                call, resident, resident - baseline,
                static_cast<double>(now - faults) / kReportEvery, TextureCounter::Live());
            faults = now;
        }
    }
    std::printf("RenderText memory, %s: %d calls, resident grew by at most %ld KiB\n", name, kCalls,
                highest - baseline);
}

} // namespace

int main()
{
    DummyFrame frame;
    if (!frame.Open(PINEWHISTLE_ASSETS_ROOT)) {
        return 1;
    }
    Measure("overlay and caption", frame.Text(), DrawOverlayOrCaption);
    Measure("twenty 120-character labels at 24-48 px", frame.Text(), DrawLabel);
    const int live = TextureCounter::Live();
    std::printf("RenderText memory: %d textures created, %d alive\n", TextureCounter::Created(),
                live);
    frame.Close();
    return live == 0 ? 0 : 1;
}
