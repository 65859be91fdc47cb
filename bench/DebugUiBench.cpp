// DebugUiBench: what the debug UI and the frame's phases cost the engine's frame on the dummy
// driver: the frame (median of batches, to compare a build without the debug UI with one with
// it), one reading of the phase clock, and with the debug UI the hooks it runs while hidden and
// the inspector shown against hidden on a busy frame (paired). Prints one line per figure.
#include "DummyFrame.h"
#include "PairedRatio.h"
#include "debug/DebugUiHost.h"
#include "pinewhistle/debug/DebugUi.h"
#include "timing/FramePhaseClock.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr int kRounds = 31;
constexpr int kCalls = 1000000;
constexpr int kBatches = 15;
constexpr int kBatchFrames = 200;

// Nanoseconds per call of work, over calls calls.
double NsPerCall(const std::function<void()>& work, int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        work();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / calls;
}

double MedianFrameNs(DummyFrame& frame)
{
    std::vector<double> batches;
    for (int i = 0; i < kBatches; ++i) {
        batches.push_back(NsPerCall([&] { frame.Run(); }, kBatchFrames));
    }
    std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
    return batches[kBatches / 2];
}

#if PINEWHISTLE_DEBUG_UI
void ReportDebugUi(DummyFrame& frame, double frameNs)
{
    DebugUi::SetShown(false);
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    const FramePhases phases;
    Engine& engine = frame.GetEngine();
    const double hooks = NsPerCall(
        [&] {
            (void)DebugUiHost::TakeEvent(event);
            DebugUiHost::Record(phases);
            DebugUiHost::Draw(engine);
        },
        kCalls);
    const double shown = PairedRatio::Measure(
        [&] {
            DebugUi::SetShown(true);
            frame.RunWithLabels();
        },
        [&] {
            DebugUi::SetShown(false);
            frame.RunWithLabels();
        },
        kRounds);
    DebugUi::SetShown(false);
    std::fprintf(stderr,
                 "debug UI hidden, its hooks with one event: %.1f ns a frame (%.5f x the frame)\n",
                 hooks, 1.0 + hooks / frameNs);
    std::fprintf(stderr,
                 "inspector shown / hidden on a frame of twenty labels: %.3f (paired, %d rounds)\n",
                 shown, kRounds);
}
#endif

} // namespace

int main()
{
    DummyFrame frame;
    if (!frame.Open(PINEWHISTLE_ASSETS_ROOT)) {
        return 1;
    }
    // Quiet: the program's scene writes a line every frame.
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    if (quiet == nullptr) {
        return 1;
    }
    const double frameNs = MedianFrameNs(frame);
    FramePhaseClock clock;
    clock.Start();
    double sink = 0.0;
    const double lap = NsPerCall([&] { sink += clock.Lap(); }, kCalls);
    std::fprintf(stderr, "frame (program's scene and overlay): %.2f us (median of %d x %d)\n",
                 frameNs / 1000.0, kBatches, kBatchFrames);
    std::fprintf(stderr, "phase clock: %.1f ns a reading, 8 a frame (%.5f x the frame)\n", lap,
                 1.0 + 8.0 * lap / frameNs);
#if PINEWHISTLE_DEBUG_UI
    ReportDebugUi(frame, frameNs);
#endif
    frame.Close();
    return sink < 0.0 ? 1 : 0;
}
