// Text and frame benchmarks: the engine's rasteriser pass (literal and tuned), FreeType doing the
// same job, the full RenderText with its texture on the dummy driver, and one whole frame. Ends
// with a table of medians and ratios, then ratios from interleaved, paired measurements.
#include "AtlasBench.h"
#include "DummyFrame.h"
#include "FreeTypeRasterizer.h"
#include "MedianReporter.h"
#include "PairedRatio.h"
#include "ReferenceRasterizer.h"
#include "text/TextRasterizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Opaque white is passed to each rasteriser and text call here, so colour plays no part in the
// ratios.
constexpr SDL_Color kWhite{255, 255, 255, 255};
// An odd count, so the median is a repetition that was measured rather than the mean of two.
constexpr int kRepetitions = 7;
constexpr double kMinSecondsPerRepetition = 0.05;
constexpr int kPairedRounds = 31;
// PrintTable's text spells this out as "15 ms", so the two have to change together.
constexpr double kFrameBudgetMicroseconds = 15000.0;
// A text-heavy frame should leave two thirds of the budget to the game.
constexpr double kLabelFrameGoalMicroseconds = 5000.0;
// Drawing from a warm atlas against FreeType uncached with the same texture work and drawing.
constexpr double kAtlasToFreeTypeGoal = 0.25;
// The goal for the twenty short labels drawn through DrawText, as a share of the time they take
// through RenderText.
constexpr double kAtlasFrameGoal = 0.20;
// The first draw at a new size may cost a little more than RenderText, never much more.
constexpr double kColdAtlasGoal = 1.5;
// 64 MiB, 67,108,864 bytes. AtlasColdDrawn sets this limit again after its zero, so it also stays
// in force for whatever runs later.
constexpr std::size_t kDefaultAtlasLimit = std::size_t{64} << 20;

// One text at one size. The name becomes part of the benchmark names by which PrintTable finds the
// medians, so two workloads must not share one.
struct Workload {
    const char* name;
    std::string text;
    int size;
    // The paired ratio each should stay at or below; 0 where no goal is set.
    double oursToFtGoal = 0.0;
    double renderToFtGoal = 0.0;
};

// The texts hold one byte a character, such as 0xE4 for the umlaut in the caption. The two
// trailing numbers are the goals in field order, so the sentence is held to RenderText against
// FreeType with a texture, and the last two to the bare pass.
std::vector<Workload> Workloads()
{
    std::string latin;
    // The counter is an int because a char could not count past 0xFF and end the loop. The result
    // is 224 bytes, control codes such as 0x7F included.
    for (int value = 0x20; value <= 0xFF; ++value) {
        latin.push_back(static_cast<char>(value));
    }
    return {
        {"overlay '144' 24px", "144", 24},
        {"caption 10px", "GameScene l\xE4uft!", 10},
        {"sentence 120ch 48px",
         "The quick brown fox jumps over the lazy dog, while Pinewhistle rasterises every label "
         "anew, frame after frame, at 48 px.",
         48, 0.0, 0.35},
        {"bytes 0x20-0xFF 16px", latin, 16, 0.85, 0.0},
        {"'144' 150px", "144", 150, 0.85, 0.0},
    };
}

// One call of each variant, as the benchmarks and the paired rounds run it.
struct Variants {
    // Both are references, so the const methods below can still draw through them, and both
    // objects must outlive this struct and the benchmarks that capture it.
    DummyFrame& frame;
    FreeTypeRasterizer& freeType;

    void Literal(const Workload& w) const
    {
        // A fresh bitmap for each call puts the allocation of its pixels into the measured time,
        // here as in the other passes, which keeps them comparable with each other and with Floor.
        TextBitmap bitmap;
        // Handing the result and the pixel pointer to DoNotOptimize keeps the compiler from
        // dropping work whose outcome nothing reads.
        benchmark::DoNotOptimize(
            ReferenceRasterizer::Rasterize(frame.Roboto(), w.text, w.size, kWhite, bitmap));
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }

    void Ours(const Workload& w) const
    {
        TextBitmap bitmap;
        benchmark::DoNotOptimize(
            TextRasterizer::Rasterize(frame.Roboto(), w.text, w.size, kWhite, bitmap));
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }

    void FreeType(const Workload& w, FreeTypeRasterizer::Sizing sizing, FT_Int32 flags) const
    {
        TextBitmap bitmap;
        benchmark::DoNotOptimize(freeType.Rasterize(w.text, w.size, kWhite, sizing, flags, bitmap));
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }

    void FreeTypeFastest(const Workload& w) const
    {
        // LineHeight sizing without hinting is the FreeType variant the "ft" columns and the
        // paired ratios divide by.
        FreeType(w, FreeTypeRasterizer::Sizing::LineHeight, FT_LOAD_NO_HINTING);
    }

    // The memory work no pass can avoid: the zero-filled output buffer, made and released.
    static void Floor(int width, int height)
    {
        TextBitmap bitmap;
        // The caller passes the size of the workload's real bitmap, so this cost can be set
        // directly against that workload's passes.
        bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        benchmark::DoNotOptimize(bitmap.pixels.data());
        // Makes the compiler treat the zeros as read, so that the fill cannot be removed as a dead
        // store.
        benchmark::ClobberMemory();
    }

    void RenderText(const Workload& w) const
    {
        int width = 0;
        int height = 0;
        SDL_Texture* texture =
            frame.Text().RenderText("Roboto", w.text, w.size, kWhite, &width, &height);
        // The texture belongs to the caller. Without this, each of the benchmark's many iterations
        // would leave one behind.
        SDL_DestroyTexture(texture);
    }

    // What RenderText does after the pass: create, upload, and the caller's destroy.
    void Texture(const TextBitmap& bitmap) const { SDL_DestroyTexture(Uploaded(bitmap)); }

    // The texture RenderText would make of the bitmap: created and uploaded.
    SDL_Texture* Uploaded(const TextBitmap& bitmap) const
    {
        // The caller has to destroy the texture. Static access suits pixels that are uploaded once
        // and then only drawn.
        SDL_Texture* texture =
            SDL_CreateTexture(frame.SdlRenderer(), SDL_PIXELFORMAT_RGBA8888,
                              SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
        // The pitch is in bytes: rows lie packed at 4 bytes a pixel, so a bitmap 100 pixels wide
        // has a pitch of 400.
        SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
        return texture;
    }

    // FreeType's fastest pass into bitmap; false when it cannot draw the text.
    bool FreeTypeInto(const Workload& w, TextBitmap& bitmap) const
    {
        return freeType.Rasterize(w.text, w.size, kWhite, FreeTypeRasterizer::Sizing::LineHeight,
                                  FT_LOAD_NO_HINTING, bitmap);
    }

    // What a frame does with a texture it made: draws it, and the renderer carries it out.
    void DrawAndFlush(SDL_Texture* texture, const TextBitmap& bitmap) const
    {
        // The target has the bitmap's own size, so the measurement holds no scaling.
        const SDL_FRect target{0.0f, 0.0f, static_cast<float>(bitmap.width),
                               static_cast<float>(bitmap.height)};
        SDL_RenderTexture(frame.SdlRenderer(), texture, nullptr, &target);
        // SDL queues draw calls, so without the flush the time would cover the queueing and leave
        // the drawing to some later call.
        SDL_FlushRenderer(frame.SdlRenderer());
    }

    // The FreeType side of the warm atlas ratio: rasterise, create, upload, draw, flush and
    // destroy. When the pass fails the rest is skipped, as there is no bitmap to upload.
    void FreeTypeTextureDrawn(const Workload& w) const
    {
        TextBitmap bitmap;
        if (FreeTypeInto(w, bitmap)) {
            SDL_Texture* texture = Uploaded(bitmap);
            DrawAndFlush(texture, bitmap);
            SDL_DestroyTexture(texture);
        }
    }

    void RenderTextDrawn(const Workload& w) const
    {
        // Used for its width and height alone, which DrawAndFlush reads; its pixels stay empty.
        TextBitmap size;
        SDL_Texture* texture =
            frame.Text().RenderText("Roboto", w.text, w.size, kWhite, &size.width, &size.height);
        DrawAndFlush(texture, size);
        SDL_DestroyTexture(texture);
    }

    void AtlasDrawn(const Workload& w) const
    {
        // Latin1 marks the text as one byte a character. Unlike RenderText, this leaves no texture
        // here to destroy.
        frame.Text().DrawText("Roboto", Latin1(w.text), w.size, kWhite, 0, 0);
        SDL_FlushRenderer(frame.SdlRenderer());
    }

    // Every page released first, so the draw rasterises and uploads every glyph anew; the
    // release is timed with it.
    void AtlasColdDrawn(const Workload& w) const
    {
        // The zero limit empties the atlas, and the usual limit has to be back before the draw, or
        // the draw would run under a limit of zero.
        frame.Text().SetAtlasMemoryLimit(0);
        frame.Text().SetAtlasMemoryLimit(kDefaultAtlasLimit);
        AtlasDrawn(w);
    }

    // The labels of an interface, one under another, each drawn the way given, and carried
    // out. The frame's clear and present are left out: they cost the same either way.
    template <typename DrawLabel> void LabelFrame(DrawLabel drawLabel) const
    {
        // Each callback returns the height to move down by, so labels of 16 and 24 px would start
        // at 0, 16 and 40. The flush comes once, after the last label.
        int y = 0;
        for (const Label& label : DummyFrame::ShortLabels()) {
            y += drawLabel(label, y);
        }
        SDL_FlushRenderer(frame.SdlRenderer());
    }

    void LabelsViaRenderText() const
    {
        LabelFrame([this](const Label& label, int y) {
            int width = 0;
            int height = 0;
            SDL_Texture* texture =
                frame.Text().RenderText("Roboto", label.text, label.size, kWhite, &width, &height);
            const SDL_FRect target{0.0f, static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height)};
            SDL_RenderTexture(frame.SdlRenderer(), texture, nullptr, &target);
            // SDL carries out queued draws that use a texture before it destroys it, so this way
            // of drawing flushes label by label, while LabelsViaAtlas can leave its draws queued
            // until LabelFrame's flush.
            SDL_DestroyTexture(texture);
            // The step is the font size and not the texture's height, the same as in
            // LabelsViaAtlas, so both put each label at the same y.
            return label.size;
        });
    }

    void LabelsViaAtlas() const
    {
        LabelFrame([this](const Label& label, int y) {
            frame.Text().DrawText("Roboto", Latin1(label.text), label.size, kWhite, 0, y);
            return label.size;
        });
    }

    // The counterpart of RenderText: FreeType's pass plus the same create, upload and destroy,
    // with no drawing on either side.
    void FreeTypeWithTexture(const Workload& w) const
    {
        TextBitmap bitmap;
        if (FreeTypeInto(w, bitmap)) {
            Texture(bitmap);
        }
    }
};

// Joins variant and workload, as in "ours/caption 10px". RegisterAll and PrintTable both build
// their names here, so a variant renamed in one must be renamed in the other or its median is not
// found.
std::string Name(const char* variant, const Workload& w)
{
    return std::string(variant) + "/" + w.name;
}

// Registers one call as a benchmark that runs later, when main calls RunSpecifiedBenchmarks. Only
// the aggregates over the repetitions are reported, the median among them.
void Register(const std::string& name, const std::function<void()>& call)
{
    // The function is captured by value because the caller's temporary is gone by the time the
    // benchmark runs. What it captured by reference must still be alive then.
    benchmark::RegisterBenchmark(name.c_str(),
                                 [call](benchmark::State& state) {
                                     for (auto _ : state) {
                                         call();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions)
        ->MinTime(kMinSecondsPerRepetition)
        ->ReportAggregatesOnly(true);
}

// The lambdas keep references into both vectors and to v, so none of them may be moved, resized or
// destroyed before the benchmarks have run. The vectors must be of equal length, with bitmaps[i]
// made from workloads[i].
void RegisterAll(const Variants& v, const std::vector<Workload>& workloads,
                 const std::vector<TextBitmap>& bitmaps)
{
    using Sizing = FreeTypeRasterizer::Sizing;
    for (std::size_t i = 0; i < workloads.size(); ++i) {
        const Workload& w = workloads[i];
        const TextBitmap& bitmap = bitmaps[i];
        Register(Name("literal", w), [&v, &w] { v.Literal(w); });
        Register(Name("ours", w), [&v, &w] { v.Ours(w); });
        Register(Name("ft", w), [&v, &w] { v.FreeTypeFastest(w); });
        // Load flags of 0 leave hinting on, which makes this the hinted twin of "ft".
        Register(Name("ft-hinted", w), [&v, &w] { v.FreeType(w, Sizing::LineHeight, 0); });
        Register(Name("ft-em", w),
                 [&v, &w] { v.FreeType(w, Sizing::EmSquare, FT_LOAD_NO_HINTING); });
        // The bitmap was rasterised in main, so this and "texture" time no rasterising.
        Register(Name("floor", w), [&bitmap] { Variants::Floor(bitmap.width, bitmap.height); });
        Register(Name("rendertext", w), [&v, &w] { v.RenderText(w); });
        Register(Name("ft+texture", w), [&v, &w] { v.FreeTypeWithTexture(w); });
        Register(Name("texture", w), [&v, &bitmap] { v.Texture(bitmap); });
        Register(Name("drawtext", w), [&v, &w] { v.AtlasDrawn(w); });
        Register(Name("drawtext-cold", w), [&v, &w] { v.AtlasColdDrawn(w); });
        Register(Name("rendertext+draw", w), [&v, &w] { v.RenderTextDrawn(w); });
        Register(Name("ft+texture+draw", w), [&v, &w] { v.FreeTypeTextureDrawn(w); });
    }
    Register("labels-rendertext", [&v] { v.LabelsViaRenderText(); });
    Register("labels-drawtext", [&v] { v.LabelsViaAtlas(); });
    // PrintTable subtracts "frame-no-text" from "frame" to get the share that text has.
    Register("frame", [&v] { v.frame.Run(); });
    Register("frame-labels", [&v] { v.frame.RunWithLabels(); });
    Register("frame-no-text", [&v] { v.frame.RunWithoutText(); });
}

// Reads the medians by name, so it has to run after the benchmarks, and each name asked for here
// has to be one that was registered.
void PrintTable(const MedianReporter& medians, const std::vector<Workload>& workloads)
{
    std::printf("\nPure pass, median CPU time per call in us (%d repetitions)\n", kRepetitions);
    std::printf("%-22s %9s %9s %9s %9s %9s %9s | %7s %7s %8s %8s\n", "workload", "literal", "ours",
                "ft", "ft-hint", "ft-em", "floor", "ours/ft", "lit/ft", "ours/em", "/floor");
    for (const Workload& w : workloads) {
        // Each ratio has ours or literal on top, so below 1 means faster than the other side: 12
        // us against FreeType's 16 us prints 0.75.
        const double literal = medians.Median(Name("literal", w));
        const double ours = medians.Median(Name("ours", w));
        const double ft = medians.Median(Name("ft", w));
        const double em = medians.Median(Name("ft-em", w));
        const double floor = medians.Median(Name("floor", w));
        std::printf("%-22s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f | %7.2f %7.2f %8.2f %8.1f\n", w.name,
                    literal, ours, ft, medians.Median(Name("ft-hinted", w)), em, floor, ours / ft,
                    literal / ft, ours / em, ours / floor);
    }

    std::printf("\nRenderText with texture create, upload and destroy (dummy driver), us\n");
    std::printf("%-22s %11s %11s %9s | %13s %13s\n", "workload", "rendertext", "ft+texture",
                "texture", "ours/(ft+tex)", "texture share");
    for (const Workload& w : workloads) {
        const double ours = medians.Median(Name("rendertext", w));
        const double ft = medians.Median(Name("ft+texture", w));
        // Create, upload and destroy for a bitmap that already exists. With 5 us here and 20 us
        // for RenderText the share is 25%, a part that a faster pass could not reduce.
        const double texture = medians.Median(Name("texture", w));
        std::printf("%-22s %11.2f %11.2f %9.2f | %13.2f %12.0f%%\n", w.name, ours, ft, texture,
                    ours / ft, 100.0 * texture / ours);
    }

    // Text is taken as the difference of two medians from separate benchmarks, so a small value
    // can drown in noise. A 300 us frame would print as 2.00% of the budget.
    const double frame = medians.Median("frame");
    const double rest = medians.Median("frame-no-text");
    std::printf("\nOne frame without the sleep (dummy driver): %.1f us = %.2f%% of the 15 ms "
                "budget; text %.1f us, the rest %.1f us\n",
                frame, 100.0 * frame / kFrameBudgetMicroseconds, frame - rest, rest);
    std::printf("\nDrawText from the glyph atlas, with the drawing and SDL_FlushRenderer (dummy "
                "driver), us\n");
    std::printf("%-22s %9s %9s %11s %11s | %11s %9s\n", "workload", "drawtext", "cold",
                "ft+tex+draw", "rt+draw", "warm/ft+tex", "cold/rt");
    for (const Workload& w : workloads) {
        // Warm is compared with FreeType doing all its work anew, cold with RenderText; the same
        // pairings return in the paired rounds, where the goals are judged.
        const double warm = medians.Median(Name("drawtext", w));
        const double cold = medians.Median(Name("drawtext-cold", w));
        const double ft = medians.Median(Name("ft+texture+draw", w));
        const double rt = medians.Median(Name("rendertext+draw", w));
        std::printf("%-22s %9.2f %9.2f %11.2f %11.2f | %11.2f %9.2f\n", w.name, warm, cold, ft, rt,
                    warm / ft, cold / rt);
    }
    const double viaTexture = medians.Median("labels-rendertext");
    const double viaAtlas = medians.Median("labels-drawtext");
    std::printf("Twenty 40-character labels at 16-24 px, drawn and flushed: %.1f us through "
                "RenderText, %.1f us through DrawText (%.2f)\n",
                viaTexture, viaAtlas, viaAtlas / viaTexture);

    const double labels = medians.Median("frame-labels");
    std::printf("The same frame with twenty 120-character labels at 24-48 px through RenderText: "
                "%.1f us = %.1f%% of the budget (goal %.0f us: %s)\n",
                labels, 100.0 * labels / kFrameBudgetMicroseconds, kLabelFrameGoalMicroseconds,
                labels <= kLabelFrameGoalMicroseconds ? "met" : "missed");
}

std::string Goal(const char* ratio, double value, double goal)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s <= %.2f %s", ratio, goal,
                  value <= goal ? "met" : "missed");
    return line;
}

// Measures again rather than dividing the medians above: the two sides of a ratio run in
// alternating bursts, so a slow spell of the machine tends to hit both. The first callable is the
// numerator.
void PrintPairedRatios(const Variants& v, const std::vector<Workload>& workloads)
{
    std::printf("\nInterleaved paired ratios, median of %d rounds of ~1 ms bursts\n",
                kPairedRounds);
    std::printf("%-22s %9s %9s %15s   %s\n", "workload", "ours/ft", "lit/ours", "rt/(ft+tex)",
                "goal");
    for (const Workload& w : workloads) {
        const double oursToFt =
            PairedRatio::Measure([&] { v.Ours(w); }, [&] { v.FreeTypeFastest(w); }, kPairedRounds);
        const double literalToOurs =
            PairedRatio::Measure([&] { v.Literal(w); }, [&] { v.Ours(w); }, kPairedRounds);
        const double renderToFt = PairedRatio::Measure(
            [&] { v.RenderText(w); }, [&] { v.FreeTypeWithTexture(w); }, kPairedRounds);
        // Stays empty where no goal is set. The second assignment replaces the first, so a row
        // shows one goal, and no workload sets both.
        std::string goal;
        if (w.oursToFtGoal > 0.0) {
            goal = Goal("ours/ft", oursToFt, w.oursToFtGoal);
        }
        if (w.renderToFtGoal > 0.0) {
            goal = Goal("rt/(ft+tex)", renderToFt, w.renderToFtGoal);
        }
        std::printf("%-22s %9.2f %9.2f %15.2f%s%s\n", w.name, oursToFt, literalToOurs, renderToFt,
                    goal.empty() ? "" : "   ", goal.c_str());
    }

    std::printf("\nGlyph atlas, interleaved paired ratios (drawing and flush included)\n");
    std::printf("%-22s %15s %11s   %s\n", "workload", "warm/(ft+tex)", "cold/rt", "goals");
    for (const Workload& w : workloads) {
        // The cold rounds of the previous workload emptied the atlas, so the first warm draw has
        // to fill it again. A median over 31 rounds is hardly moved by that one.
        const double warm = PairedRatio::Measure([&] { v.AtlasDrawn(w); },
                                                 [&] { v.FreeTypeTextureDrawn(w); }, kPairedRounds);
        const double cold = PairedRatio::Measure([&] { v.AtlasColdDrawn(w); },
                                                 [&] { v.RenderTextDrawn(w); }, kPairedRounds);
        std::printf("%-22s %15.2f %11.2f   %s, %s\n", w.name, warm, cold,
                    Goal("warm", warm, kAtlasToFreeTypeGoal).c_str(),
                    Goal("cold", cold, kColdAtlasGoal).c_str());
    }
    const double frames = PairedRatio::Measure([&] { v.LabelsViaAtlas(); },
                                               [&] { v.LabelsViaRenderText(); }, kPairedRounds);
    std::printf("%-22s %15.2f %11s   %s\n", "20 labels 40ch 16-24px", frames, "",
                Goal("DrawText/RenderText", frames, kAtlasFrameGoal).c_str());
    // Cold draws release the pages, so this shows what has been filled since the last of them, the
    // twenty labels included, and not a total over the whole run.
    const TextRenderer::AtlasUsage usage = v.frame.Text().GetAtlasUsage();
    std::printf("Atlas after the runs: %zu fonts and sizes, %zu pages, %.1f KiB of %.0f MiB\n",
                usage.atlases, usage.pages, static_cast<double>(usage.bytes) / 1024.0,
                static_cast<double>(usage.limit) / (1024.0 * 1024.0));
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, which is why --no-paired can be looked for at
    // argv[1] even when a --benchmark_filter stood before it.
    benchmark::Initialize(&argc, argv);
    // --no-paired leaves out the paired rounds, for profiling one benchmark alone.
    const bool paired = !(argc > 1 && std::string(argv[1]) == "--no-paired");
    DummyFrame frame;
    if (!frame.Open(PINEWHISTLE_ASSETS_ROOT)) {
        return 1;
    }
    FreeTypeRasterizer freeType(ROBOTO_BOLD_FONT);
    if (!freeType.IsOpen()) {
        std::fprintf(stderr, "FreeType cannot open %s\n", ROBOTO_BOLD_FONT);
        return 1;
    }
    const std::vector<Workload> workloads = Workloads();
    // Sized once, before RegisterAll's lambdas take references to the elements.
    std::vector<TextBitmap> bitmaps(workloads.size());
    for (std::size_t i = 0; i < workloads.size(); ++i) {
        const Workload& w = workloads[i];
        // Done once, outside the timing. It supplies the sizes for "floor" and the pixels for
        // "texture", and it stops the program before any measuring if a workload cannot be drawn.
        if (!TextRasterizer::Rasterize(frame.Roboto(), w.text, w.size, kWhite, bitmaps[i])) {
            std::fprintf(stderr, "workload %s cannot be rasterised\n", w.name);
            return 1;
        }
    }

    const Variants variants{frame, freeType};
    RegisterAll(variants, workloads, bitmaps);
    // Registration has to be finished before RunSpecifiedBenchmarks, which runs what is registered
    // at that moment.
    if (!RegisterAtlasBenchmarks(frame)) {
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter, workloads);
    if (paired) {
        PrintPairedRatios(variants, workloads);
    }
    benchmark::Shutdown();
    // Comes after the tables because the paired rounds and the atlas usage still draw on the open
    // frame.
    frame.Close();
    return 0;
}
