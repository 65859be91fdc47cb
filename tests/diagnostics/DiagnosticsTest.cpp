// The diagnostics sink: the engine's lines of every channel reach a game's callback, line by
// line, and the standard streams and SDL's log output are as before once it is removed.
#include "pinewhistle/diagnostics/Diagnostics.h"

#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

using Line = std::pair<Diagnostics::Channel, std::string>;

// A sink that collects into lines while it lives.
class Collected {
public:
    explicit Collected(std::vector<Line>& lines)
    {
        // The sink keeps a reference to the caller's vector, so that vector has to be declared
        // before this object and outlive it.
        Diagnostics::SetSink([&lines](Diagnostics::Channel channel, const std::string& line) {
            lines.emplace_back(channel, line);
        });
    }
    // Removing the sink also hands on a line still waiting for its newline, so the vector can grow
    // during this destructor.
    ~Collected() { Diagnostics::SetSink(nullptr); }
    // A copy's destructor would remove the sink while the first object still relied on it.
    Collected(const Collected&) = delete;
    Collected& operator=(const Collected&) = delete;
};

struct Case {
    const char* name;
    // Run while the sink is installed; it captures the font registry or text renderer by reference
    // where it needs one.
    std::function<void()> write;
    std::vector<Line> expected;
};

} // namespace

TEST(Diagnostics, EveryChannelReachesTheSinkLineByLine)
{
    FontManager fonts;
    // There is no renderer behind it: the one call made on it measures with a font that was not
    // loaded, and is expected to fail with a log line.
    const TextRenderer text(nullptr, &fonts);
    const Case cases[] = {
        {"standard output",
         [] { std::cout << "Current working directory: /x\n"; },
         {{Diagnostics::Channel::Output, "Current working directory: /x"}}},
        {"standard error, two lines in one write",
         [] { std::cerr << "one\ntwo\n"; },
         {{Diagnostics::Channel::Error, "one"}, {Diagnostics::Channel::Error, "two"}}},
        {"SDL's log",
         [] { SDL_Log("Failed to create texture: %s", "out of memory"); },
         {{Diagnostics::Channel::SdlLog, "Failed to create texture: out of memory"}}},
        {"the registry's own line",
         [&fonts] { EXPECT_FALSE(fonts.LoadFont("Missing", "no-such-font.ttf")); },
         {{Diagnostics::Channel::Error, "Font file not found at path: no-such-font.ttf"}}},
        {"the text renderer's own line",
         [&text] {
             int w = 0;
             int h = 0;
             EXPECT_FALSE(text.MeasureText("Missing", "x", 12, &w, &h));
         },
         {{Diagnostics::Channel::SdlLog, "Font not found!"}}},
        {"a line without its end, handed on when the sink goes",
         [] { std::cout << "Render step"; },
         {{Diagnostics::Channel::Output, "Render step"}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<Line> lines;
        {
            // The inner block ends before the comparison, because "Render step" has no newline and
            // arrives only when the sink is removed.
            const Collected collected(lines);
            row.write();
        }
        EXPECT_EQ(lines, row.expected);
    }
}

TEST(Diagnostics, RemovingTheSinkPutsTheStreamsAndSdlsLogBack)
{
    // The buffers are compared by address, so putting back an equivalent but different buffer
    // would fail the test.
    std::streambuf* const output = std::cout.rdbuf();
    std::streambuf* const error = std::cerr.rdbuf();
    SDL_LogOutputFunction logOutput = nullptr;
    void* logData = nullptr;
    // SDL keeps a function and its user data as a pair; both are saved, as restoring the function
    // with other data would hand it the wrong pointer.
    SDL_GetLogOutputFunction(&logOutput, &logData);
    std::vector<Line> lines;
    {
        const Collected collected(lines);
        EXPECT_TRUE(Diagnostics::HasSink());
        // The sink works by swapping the streams' buffers, which is why code that writes to
        // std::cout or std::cerr needs no change to be heard.
        EXPECT_NE(std::cout.rdbuf(), output);
        EXPECT_NE(std::cerr.rdbuf(), error);
    }
    EXPECT_FALSE(Diagnostics::HasSink());
    EXPECT_EQ(std::cout.rdbuf(), output);
    EXPECT_EQ(std::cerr.rdbuf(), error);
    SDL_LogOutputFunction restored = nullptr;
    void* restoredData = nullptr;
    SDL_GetLogOutputFunction(&restored, &restoredData);
    EXPECT_EQ(restored, logOutput);
    EXPECT_EQ(restoredData, logData);
}

TEST(Diagnostics, ASecondSinkTakesOverFromTheFirst)
{
    std::vector<std::string> first;
    std::vector<std::string> second;
    Diagnostics::SetSink(
        [&first](Diagnostics::Channel, const std::string& line) { first.push_back(line); });
    // "half" is left without a newline, so it is still pending when the second sink is set.
    std::cerr << "to the first\nhalf";
    Diagnostics::SetSink(
        [&second](Diagnostics::Channel, const std::string& line) { second.push_back(line); });
    std::cerr << "to the second\n";
    Diagnostics::SetSink(nullptr);
    // The pending text goes to the sink it was written under, and isn't joined to the next write
    // as "halfto the second".
    EXPECT_EQ(first, (std::vector<std::string>{"to the first", "half"}));
    EXPECT_EQ(second, (std::vector<std::string>{"to the second"}));
}

TEST(Diagnostics, TheLastLinesOfEverySinkAreKept)
{
    // The kept lines outlast a sink, so earlier tests in the same process may have left some; the
    // test compares with this count and doesn't assume zero.
    const std::size_t kept = Diagnostics::RecentLines().size();
    std::cout << "before any sink\n";
    // Text written with no sink set goes to the plain stream and isn't recorded.
    EXPECT_EQ(Diagnostics::RecentLines().size(), kept);
    Diagnostics::SetSink([](Diagnostics::Channel, const std::string&) {});
    for (std::size_t i = 0; i < Diagnostics::kRecentLines; ++i) {
        std::cout << "line " << i << "\n";
    }
    Diagnostics::SetSink([](Diagnostics::Channel, const std::string&) {});
    std::cerr << "the last\n";
    Diagnostics::SetSink(nullptr);
    // Read after the sink is gone, as the lines must remain available then.
    const std::vector<Diagnostics::Line> lines = Diagnostics::RecentLines();
    ASSERT_EQ(lines.size(), Diagnostics::kRecentLines);
    EXPECT_EQ(lines.front().text, "line 1");
    EXPECT_EQ(lines.back().text, "the last");
    EXPECT_EQ(lines.back().channel, Diagnostics::Channel::Error);
}
