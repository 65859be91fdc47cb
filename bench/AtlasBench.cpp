// AtlasBench: thousands of small pages made from copies of Roboto registered under their own
// names (one 64-pixel page per name and size), then the release of all of them, and the room
// one 2048-pixel page needs; and one DrawText of a million bytes at 8 px, almost all of it right
// of the 800-pixel window, whose glyphs past the window are never sent.
#include "AtlasBench.h"

#include "pinewhistle/Engine.h"
#include "pinewhistle/text/FontManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;
// Sizes whose period fits the smallest page.
constexpr int kFirstSize = 8;
constexpr int kSizesPerFont = 40;
// A 64-pixel page: its texture and the coverage kept beside it.
constexpr std::size_t kSmallPageBytes = 64 * 64 * 5;
constexpr std::size_t kLargePageBytes = std::size_t{2048} * 2048 * 5;

std::vector<std::string> RegisterCopies(int count)
{
    std::ifstream file(ROBOTO_BOLD_FONT, std::ios::binary);
    const std::vector<unsigned char> roboto{std::istreambuf_iterator<char>(file),
                                            std::istreambuf_iterator<char>()};
    std::vector<std::string> copies;
    FontManager& fonts = Engine::GetFontManager();
    for (int i = 0; i < count; ++i) {
        const std::string name = "Copy " + std::to_string(i);
        if (!fonts.LoadFromMemory(name, roboto)) {
            return {};
        }
        copies.push_back(name);
    }
    return copies;
}

// pages small pages, each the atlas of one copy at one size, under a limit that holds them all.
void FillSmallPages(TextRenderer& text, const std::vector<std::string>& copies, int pages)
{
    text.SetAtlasMemoryLimit(0);
    text.SetAtlasMemoryLimit(std::size_t{1} << 30);
    for (int page = 0; page < pages; ++page) {
        const std::string& copy = copies[static_cast<std::size_t>(page / kSizesPerFont)];
        text.DrawText(copy, Latin1("."), kFirstSize + page % kSizesPerFont, kWhite, 0, 0);
    }
}

// Every byte value the font has a glyph for at 150 px: more than fits below a 2048-pixel page.
std::string LargeLabel()
{
    std::string label;
    for (int value = 0x21; value <= 0x7E; ++value) {
        label.push_back(static_cast<char>(value));
    }
    return label;
}

void Register(const std::string& name, const std::function<void(benchmark::State&)>& run)
{
    benchmark::RegisterBenchmark(name.c_str(), run)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

} // namespace

bool RegisterAtlasBenchmarks(DummyFrame& frame)
{
    constexpr int kMostPages = 8000;
    static const std::vector<std::string> copies = RegisterCopies(kMostPages / kSizesPerFont);
    if (copies.empty()) {
        std::fprintf(stderr, "copies of %s cannot be registered\n", ROBOTO_BOLD_FONT);
        return false;
    }
    TextRenderer& text = frame.Text();
    for (const int pages : {1000, 4000, 8000}) {
        Register("atlas-release-all/" + std::to_string(pages) + " pages",
                 [&text, pages](benchmark::State& state) {
                     for (auto _ : state) {
                         state.PauseTiming();
                         FillSmallPages(text, copies, pages);
                         state.ResumeTiming();
                         text.SetAtlasMemoryLimit(0);
                     }
                     text.SetAtlasMemoryLimit(kDefaultLimit);
                 });
        // The limit holds the small pages and leaves no room for the large one: the draw
        // releases about a thousand of them, the least recently used first.
        Register("atlas-make-room/" + std::to_string(pages) + " pages",
                 [&text, &frame, pages](benchmark::State& state) {
                     const std::string label = LargeLabel();
                     for (auto _ : state) {
                         state.PauseTiming();
                         FillSmallPages(text, copies, pages);
                         text.SetAtlasMemoryLimit(static_cast<std::size_t>(pages) *
                                                      kSmallPageBytes +
                                                  kLargePageBytes / 2);
                         state.ResumeTiming();
                         text.DrawText("Roboto", Latin1(label), 150, kWhite, 0, 0);
                         SDL_FlushRenderer(frame.SdlRenderer());
                     }
                     text.SetAtlasMemoryLimit(kDefaultLimit);
                 });
    }
    static const std::string million(1000000, 'x');
    Register("drawtext-offscreen/10^6 bytes 8px", [&text, &frame](benchmark::State& state) {
        for (auto _ : state) {
            text.DrawText("Roboto", Latin1(million), 8, kWhite, 0, 0);
            SDL_FlushRenderer(frame.SdlRenderer());
        }
    });
    return true;
}
