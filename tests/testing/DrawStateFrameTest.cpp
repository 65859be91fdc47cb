// A scene that leaves a render target bound, a clip, a viewport, a camera and a blend mode set:
// the next frame, and the frame the kit reads back, start from the whole window again.
#include "ProbeScene.h"
#include "SdlLogCapture.h"

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/RenderTarget.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Plays a scene that fills the window first and then leaves its camera, blend mode, viewport, clip
// and target changed. In the next frame that same fill runs under whatever was left, so it covers
// the window in its own colour only if the state was reset in between. The test steps three such
// frames, reads the window back, compares the pixels with the fill colour, and counts the logged
// line about the bound target.
class LeavingScene : public Scene {
public:
    void Update(float /*dt*/) override {}
    void Render(Renderer& renderer, TextRenderer& /*text*/) override
    {
        // Must stay ahead of the changes below and cover the window, since the test compares the
        // colour of the whole frame.
        renderer.DrawRect(0, 0, 64, 48, {200, 10, 10, 255});
        Camera2D camera;
        camera.SetZoom(4.0f);
        camera.SetPosition({100.0f, 100.0f});
        renderer.SetCamera(camera);
        renderer.SetBlendMode(BlendMode::Multiply);
        renderer.SetViewport({40, 30, 8, 8});
        renderer.PushClip({0, 0, 1, 1});
        // The target is a member, so the first frame creates it and later ones bind it again. It
        // stays pushed on purpose.
        if (target.Valid() || target.Create(renderer, 8, 8)) {
            static_cast<void>(renderer.PushTarget(target));
        }
    }

private:
    RenderTarget target;
};

TEST(DrawStateFrame, EachFrameStartsFromTheWholeWindowWhateverTheSceneLeft)
{
    SdlLogCapture log;
    HeadlessGame game;
    EngineSettings settings = ProbeSettings();
    settings.firstScene = [] { return std::make_unique<LeavingScene>(); };
    ASSERT_TRUE(game.Start(settings));
    game.Step(16, 3);
    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    ASSERT_EQ(frame.width * frame.height * 4, static_cast<int>(frame.rgba.size()));
    for (std::size_t at = 0; at < frame.rgba.size(); at += 4) {
        ASSERT_EQ((std::vector<int>{frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]}),
                  (std::vector<int>{200, 10, 10}))
            << "pixel " << at / 4;
    }
    const std::vector<std::string> said(log.Messages().begin(), log.Messages().end());
    // One line per frame: three steps, three frames that ended with the target bound.
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         std::string("Render target left bound: the window is bound again")),
              3);
}

} // namespace
