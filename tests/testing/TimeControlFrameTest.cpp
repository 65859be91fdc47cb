// The frame loop under the time control: pause holds the scene's updates back while it still
// draws, a step runs one update (one fixed step with a fixed step), the time scale scales what
// Update is handed; the frame's phases count the updates that ran.
#include "ProbeScene.h"

#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/timing/TimeControl.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

struct Row {
    const char* name;
    std::function<void(TimeControl&)> set;
    // What Update was handed over two frames of 20 ms.
    std::vector<float> updates;
    // The updates the second frame ran.
    int lastSteps;
};

void Pause(TimeControl& time)
{
    time.SetPaused(true);
}

void PauseAndStep(TimeControl& time)
{
    time.SetPaused(true);
    time.StepOneFrame();
}

void HalfSpeed(TimeControl& time)
{
    time.SetTimeScale(0.5f);
}

// One engine for the rows (it starts once per process), its controls set back between them.
void Check(std::optional<float> fixedStep, const std::vector<Row>& rows)
{
    HeadlessGame game;
    EngineSettings settings = ProbeSettings();
    settings.frame.fixedStep = fixedStep;
    ASSERT_TRUE(game.Start(settings));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TimeControl& time = game.GetEngine().GetTimeControl();
        time = TimeControl();
        row.set(time);
        ProbeScene::updates.clear();
        game.Step(20, 2);
        EXPECT_EQ(ProbeScene::updates, row.updates);
        EXPECT_EQ(game.GetEngine().GetFramePhases().steps, row.lastSteps);
    }
}

} // namespace

TEST(TimeControlFrame, PauseStepAndScaleChangeWhatUpdates)
{
    Check({}, {{"running", [](TimeControl&) {}, {0.02f, 0.02f}, 1},
               {"paused", Pause, {}, 0},
               {"paused and stepped", PauseAndStep, {0.02f}, 0},
               {"half speed", HalfSpeed, {0.01f, 0.01f}, 1}});
}

TEST(TimeControlFrame, AFixedStepsStepIsOneStep)
{
    Check(0.01f, {{"running", [](TimeControl&) {}, {0.01f, 0.01f, 0.01f, 0.01f}, 2},
                  {"paused", Pause, {}, 0},
                  {"paused and stepped", PauseAndStep, {0.01f}, 0},
                  {"half speed", HalfSpeed, {0.01f, 0.01f}, 1}});
}

TEST(TimeControlFrame, TheFramesPhasesAreMeasured)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    EXPECT_EQ(game.GetEngine().GetFramePhases().Total(), 0.0);
    game.Step(16);
    const FramePhases& phases = game.GetEngine().GetFramePhases();
    EXPECT_GT(phases.Total(), 0.0);
    EXPECT_GT(phases.draw, 0.0);
    EXPECT_EQ(phases.steps, 1);
}

TEST(TimeControlFrame, TextTypedWhilePausedReachesNoUpdate)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    std::string problem;
    ASSERT_TRUE(game.Play(InputScript().Type(1, "while paused").Type(4, "after"), problem))
        << problem;
    game.GetEngine().GetTimeControl().SetPaused(true);
    game.Step(16, 3);
    game.GetEngine().GetTimeControl().SetPaused(false);
    ProbeScene::frames.clear();
    game.Step(16, 2);
    ASSERT_EQ(ProbeScene::frames.size(), 2u);
    EXPECT_NE(ProbeScene::frames[0].find("text= size"), std::string::npos) << ProbeScene::frames[0];
    EXPECT_NE(ProbeScene::frames[1].find("text=after"), std::string::npos) << ProbeScene::frames[1];
}
