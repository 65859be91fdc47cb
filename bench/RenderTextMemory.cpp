// Resident memory over 100,000 RenderText calls on the dummy driver, each texture destroyed
// right away: first the overlay's figure and the scene caption, as every frame draws them, then
// the twenty long labels of a text-heavy interface. Then 100,000 frames of labels that change
// (a frame counter, a clock, a score) drawn with DrawText from the glyph atlas. Prints the
// resident set from /proc/self/statm and the minor page faults per call at intervals (and what
// the atlas holds), and the number of textures still alive at the end; fails when one is left
// behind or the atlas holds more than its limit.
#include "DummyFrame.h"
#include "TextureCounter.h"
#include "pinewhistle/graphics/Renderer.h"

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

// A frame's changing labels: its number, a clock running at 60 frames a second, a score.
void DrawChangingLabels(TextRenderer& text, int frame)
{
    constexpr SDL_Color kYellow{255, 220, 0, 255};
    const long long milliseconds = frame * 1000LL / 60;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld.%03lld", milliseconds / 3600000 % 24,
                  milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
    text.DrawText("Roboto", Latin1("Frame " + std::to_string(frame)), 20, kWhite, 10, 10);
    text.DrawText("Roboto", Latin1(clock), 16, kWhite, 10, 40);
    text.DrawText("Roboto", Latin1("Score: " + std::to_string(frame * 37LL % 1000003)), 24, kYellow,
                  10, 60);
    SDL_FlushRenderer(Engine::GetRenderer().GetSDLRenderer());
}

std::string AtlasState(const TextRenderer& text)
{
    const TextRenderer::AtlasUsage usage = text.GetAtlasUsage();
    char line[96];
    std::snprintf(line, sizeof line, ", atlas %zu pages %zu KiB", usage.pages, usage.bytes / 1024);
    return line;
}

void Measure(const char* name, TextRenderer& text,
             const std::function<void(TextRenderer&, int)>& draw, bool atlas = false)
{
    for (int call = 0; call < kWarmUpCalls; ++call) {
        draw(text, call);
    }
    const long baseline = ResidentKiB();
    std::printf("%s memory, %s: resident %ld KiB after %d warm-up calls%s\n",
                atlas ? "DrawText" : "RenderText", name, baseline, kWarmUpCalls,
                atlas ? AtlasState(text).c_str() : "");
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
                "live textures %d%s\n",
                call, resident, resident - baseline,
                static_cast<double>(now - faults) / kReportEvery, TextureCounter::Live(),
                atlas ? AtlasState(text).c_str() : "");
            faults = now;
        }
    }
    std::printf("%s memory, %s: %d calls, resident grew by at most %ld KiB\n",
                atlas ? "DrawText" : "RenderText", name, kCalls, highest - baseline);
}

// One DrawText of a million bytes at 8 px, almost all of it right of the window: the glyphs past
// the window are never sent, and nothing of the draw's size stays once more frames follow.
void MeasureOffScreenText(DummyFrame& frame)
{
    constexpr int kFramesAfter = 1000;
    const std::string million(1000000, 'x');
    const long before = ResidentKiB();
    frame.Text().DrawText("Roboto", Latin1(million), 8, kWhite, 0, 0);
    SDL_FlushRenderer(frame.SdlRenderer());
    const long afterDraw = ResidentKiB();
    for (int call = 1; call <= kFramesAfter; ++call) {
        DrawChangingLabels(frame.Text(), call);
        SDL_FlushRenderer(frame.SdlRenderer());
    }
    std::printf("DrawText memory, one text of 10^6 bytes at 8 px mostly right of the window: "
                "resident %+ld KiB after the draw, %+ld KiB after %d more frames of labels\n",
                afterDraw - before, ResidentKiB() - before, kFramesAfter);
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
    const int liveAfterRenderText = TextureCounter::Live();
    std::printf("RenderText memory: %d textures created, %d alive\n", TextureCounter::Created(),
                liveAfterRenderText);
    Measure("frames of a counter, a clock and a score", frame.Text(), DrawChangingLabels, true);
    MeasureOffScreenText(frame);
    const TextRenderer::AtlasUsage usage = frame.Text().GetAtlasUsage();
    std::printf("DrawText memory: %zu atlas pages, %zu KiB, limit %zu MiB\n", usage.pages,
                usage.bytes / 1024, usage.limit >> 20);
    frame.Close();
    return liveAfterRenderText == 0 && usage.bytes <= usage.limit ? 0 : 1;
}
