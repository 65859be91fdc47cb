// The frame loop as a game sees it, through a game built on the settings
// (tests/programs/SettingsGame.cpp) on SDL's dummy video driver: pacing measured by the frames'
// timestamps, the fixed step and the delta-time limit, quitting, per-frame input edges and wheel,
// mouse positions at a logical size, the window's changes handed to the scene.
#include "ChildProcess.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the game's scene reported.
struct Report {
    std::vector<double> frameMs;                 // when each frame was drawn, in order
    std::map<int, std::vector<std::string>> dts; // frame -> the dt of each Update in it
    std::vector<std::string> lines;              // every line, for the rest
};

Report ReadReport(const std::string& output)
{
    Report report;
    std::istringstream out(output);
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        std::string kind;
        int frame = 0;
        words >> kind >> frame;
        if (kind == "frame") {
            double ns = 0;
            words >> ns;
            report.frameMs.push_back(ns / 1e6);
        } else if (kind == "update") {
            std::string dt;
            words >> dt;
            report.dts[frame].push_back(dt);
        }
        report.lines.push_back(line);
    }
    return report;
}

// Plays a game for each list of arguments, all at once (each waits on its own clock, so the
// rows of a table take as long as the longest), and answers their reports in that order.
std::vector<Report> PlayAll(const std::vector<std::vector<std::string>>& runs)
{
    std::deque<TempDirectory> dirs;
    std::deque<ChildProcess> games;
    for (const std::vector<std::string>& arguments : runs) {
        ChildProcess::Options options;
        options.argv = {PINEWHISTLE_SETTINGS_GAME};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.workingDirectory = dirs.emplace_back().Path().string();
        options.environment["SDL_VIDEO_DRIVER"] = "dummy";
        games.emplace_back(options);
    }
    std::vector<Report> reports;
    for (ChildProcess& game : games) {
        const ChildProcess::Exit exit = game.Wait(30s);
        EXPECT_TRUE(exit.exited && exit.status == 0) << game.Err();
        reports.push_back(ReadReport(game.Out()));
    }
    return reports;
}

Report Play(const std::vector<std::string>& arguments)
{
    return PlayAll({arguments}).front();
}

// The arguments of each row of a table.
template <typename Row, std::size_t N>
std::vector<std::vector<std::string>> Arguments(const Row (&rows)[N])
{
    std::vector<std::vector<std::string>> runs;
    for (const Row& row : rows) {
        runs.push_back(row.arguments);
    }
    return runs;
}

bool Has(const Report& report, const std::string& line)
{
    for (const std::string& seen : report.lines) {
        if (seen == line) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> LinesStartingWith(const Report& report, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : report.lines) {
        if (line.rfind(start, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

} // namespace

TEST(EngineLoop, PacingHoldsFramesApartByItsPeriod)
{
    // Lower bounds only, less a little for the clock's grain: a loaded machine makes frames
    // late, never early. A target rate keeps its plan after a frame less than a period late, so
    // the frame after it may come sooner: over ten periods from a late frame the least is nine.
    // The arithmetic of the target rate is FramePacer's own test.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        double shortestAverageMs;
    };
    const Case cases[] = {
        {"the program's 15 ms sleep", {"frames=12"}, 14.5},
        {"a fixed delay of the game's", {"pacing=delay:25", "frames=12"}, 24.5},
        {"a target rate of 40 per second", {"pacing=rate:40", "frames=12"}, 22.0},
        // SDL times vertical sync without a display at the dummy display's rate (60 Hz).
        {"vertical sync", {"pacing=vsync", "frames=12"}, 15.0},
    };
    const std::vector<Report> reports = PlayAll(Arguments(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& row = cases[i];
        const Report& report = reports[i];
        SCOPED_TRACE(row.name);
        ASSERT_EQ(report.frameMs.size(), 12u) << "Quit ends the loop after the frame it is in";
        // From the second frame's draw to the last: ten periods, whichever frame was late.
        const double average = (report.frameMs.back() - report.frameMs[1]) / 10.0;
        EXPECT_GE(average, row.shortestAverageMs);
        EXPECT_LT(average, row.shortestAverageMs * 20) << "generous: a machine under load";
    }
}

TEST(EngineLoop, FixedStepAndDeltaLimitAfterAStall)
{
    // The stall is in frame 2's Render, so frame 3 measures it. Unset: the dt is the stall's.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        size_t fewestInStall;
        size_t mostInStall;
        std::optional<std::string> stallDt;
        bool fixed;
    };
    const Case cases[] = {
        {"variable dt, no limit: one Update with the whole stall",
         {"do=2:stall:300"},
         1,
         1,
         {},
         false},
        {"variable dt, limited to 50 ms",
         {"clamp=0.05", "do=2:stall:300"},
         1,
         1,
         "0.050000",
         false},
        {"fixed step capped at 4 Updates",
         {"fixed=0.01", "maxsteps=4", "do=2:stall:300"},
         4,
         4,
         "0.010000",
         true},
        {"fixed step with the 50 ms limit: five steps and what was carried",
         {"fixed=0.01", "maxsteps=100", "clamp=0.05", "do=2:stall:300"},
         5,
         6,
         "0.010000",
         true},
    };
    const std::vector<Report> reports = PlayAll(Arguments(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& row = cases[i];
        const Report& report = reports[i];
        SCOPED_TRACE(row.name);
        ASSERT_EQ(report.dts.count(3), 1u);
        const std::vector<std::string>& stall = report.dts.at(3);
        EXPECT_GE(stall.size(), row.fewestInStall);
        EXPECT_LE(stall.size(), row.mostInStall);
        for (const std::string& dt : stall) {
            if (row.stallDt) {
                EXPECT_EQ(dt, *row.stallDt);
            } else {
                EXPECT_GE(std::stod(dt), 0.3);
            }
        }
        for (const auto& [frame, dts] : report.dts) {
            EXPECT_LE(dts.size(), row.fixed ? row.mostInStall : 1u) << "frame " << frame;
            for (const std::string& dt : dts) {
                EXPECT_TRUE(!row.fixed || dt == "0.010000") << "frame " << frame << ": " << dt;
            }
        }
    }
}

TEST(EngineLoop, InputEdgesAreThisFramesForAGameAndKeptForTheProgram)
{
    // Pushed in frame 1's Render (Space is scancode 44, the left button 1): frame 2's pump
    // takes them. Each frame's Update reports the edges and the wheel it sees.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"a key tapped once is pressed in one frame",
         {"do=1:tap:44"},
         {"pressed space 2", "released space 2"}},
        {"a key held from frame 1 to frame 3",
         {"do=1:key:44", "do=3:keyup:44"},
         {"pressed space 2", "released space 4"}},
        {"a click", {"do=1:click:1"}, {"pressed left 2", "released left 2"}},
        {"two wheel events of one frame, summed",
         {"do=1:wheel:0,1", "do=1:wheel:0.5,-2.25"},
         {"wheel 2 0.5,-1.25"}},
        {"the program's tables, never cleared",
         {"edges=0", "do=1:tap:44", "do=2:wheel:0,1"},
         {"pressed space 2", "released space 2", "pressed space 3", "released space 3",
          "wheel 3 0,1", "pressed space 4", "released space 4", "wheel 4 0,1"}},
    };
    const std::vector<Report> reports = PlayAll(Arguments(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::vector<std::string> seen;
        for (const std::string& line : reports[i].lines) {
            if (line.rfind("pressed", 0) == 0 || line.rfind("released", 0) == 0 ||
                line.rfind("wheel", 0) == 0) {
                seen.push_back(line);
            }
        }
        EXPECT_EQ(seen, cases[i].seen);
    }
}

TEST(EngineLoop, WithAFixedStepOneUpdateSeesEachPress)
{
    // Space goes down and the wheel turns once, in frame 1's Render. Frames last about 15 ms:
    // a 2 ms step runs several Updates in each frame, a 100 ms step none in most.
    const std::vector<std::vector<std::string>> cases = {
        {"edges=1", "fixed=0.002", "do=1:key:44", "do=1:wheel:0,1"},
        {"edges=1", "fixed=0.1", "frames=30", "do=1:key:44", "do=1:wheel:0,1"},
    };
    const std::vector<Report> reports = PlayAll(cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i][1]);
        EXPECT_EQ(LinesStartingWith(reports[i], "pressed").size(), 1u);
        EXPECT_EQ(LinesStartingWith(reports[i], "wheel").size(), 1u);
    }
}

TEST(EngineLoop, EveryEventReachesTheSceneAfterTheInputTables)
{
    const Report report = Play({"do=1:key:44", "do=2:key:4"});
    EXPECT_EQ(
        LinesStartingWith(report, "event"),
        (std::vector<std::string>{"event key-down 44 held yes", "event key-down 4 held yes"}));
}

TEST(EngineLoop, MouseInTheLogicalCoordinatesTheGameDrawsIn)
{
    // Motion pushed at window position (400, 300) of the 800 x 600 window, then at (100, 100).
    struct Case {
        const char* name;
        std::string logical;
        std::vector<std::string> seen;
        std::vector<std::string> pointer;
    };
    const Case cases[] = {
        {"window pixels",
         "",
         {"mouse 400,300", "mouse 100,100"},
         {"pointer 400.00,300.00", "pointer 100.00,100.00"}},
        {"letterbox at half size",
         "logical=400x300:letterbox",
         {"mouse 200,150", "mouse 50,50"},
         {"pointer 200.00,150.00", "pointer 50.00,50.00"}},
        // 320 x 240 scaled by 2 into 640 x 480, centred: offset (80, 60).
        {"integer scale",
         "logical=320x240:integer",
         {"mouse 160,120", "mouse 10,20"},
         {"pointer 160.00,120.00", "pointer 10.00,20.00"}},
        // A third of a logical pixel per window pixel down: the integer position truncates it.
        {"stretch",
         "logical=400x200:stretch",
         {"mouse 200,100", "mouse 50,33"},
         {"pointer 200.00,100.00", "pointer 50.00,33.33"}},
    };
    std::vector<std::vector<std::string>> runs;
    for (const Case& row : cases) {
        runs.push_back({"do=1:motion:400,300", "do=2:motion:100,100"});
        if (!row.logical.empty()) {
            runs.back().push_back(row.logical);
        }
    }
    const std::vector<Report> reports = PlayAll(runs);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(LinesStartingWith(reports[i], "mouse"), cases[i].seen);
        EXPECT_EQ(LinesStartingWith(reports[i], "pointer"), cases[i].pointer);
    }
}

TEST(EngineLoop, WindowChangesReachTheScene)
{
    const Report report =
        Play({"do=1:resize:640x480", "do=2:focus-lost", "do=3:fullscreen:1", "frames=6"});
    EXPECT_TRUE(Has(report, "window resized 640x480"));
    EXPECT_TRUE(Has(report, "window focus-lost 640x480"));
    EXPECT_TRUE(Has(report, "fullscreen asked"));
    // The dummy driver's desktop is 1024 x 768.
    EXPECT_TRUE(Has(report, "window entered-fullscreen 1024x768"));
}
