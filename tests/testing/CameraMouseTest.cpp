// The pointer through a camera under a logical presentation: the world point under it, and a
// world draw there landing under it in the window the kit reads back.
#include "ProbeScene.h"

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/InputScript.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pinewhistle;

namespace {

Camera2D Zoomed()
{
    Camera2D camera;
    camera.SetPosition({100.0f, 100.0f});
    camera.SetOrigin({16.0f, 12.0f});
    camera.SetZoom(2.0f);
    return camera;
}

class AimingScene : public Scene {
public:
    static SDL_FPoint aim;

    void Update(float /*dt*/) override { aim = Zoomed().ScreenToWorld(Input::GetMousePosition()); }
    void Render(Renderer& renderer, TextRenderer& /*text*/) override
    {
        renderer.SetCamera(Zoomed());
        renderer.DrawCircle(aim, 0.75f, {255, 255, 255, 255});
        renderer.ClearCamera();
    }
};

SDL_FPoint AimingScene::aim{};

TEST(CameraMouse, ThePointerUnderALogicalPresentationFindsTheWorldPointUnderIt)
{
    EngineSettings settings = ProbeSettings(64, 48);
    settings.presentation.width = 32;
    settings.presentation.height = 24;
    settings.firstScene = [] { return std::make_unique<AimingScene>(); };
    HeadlessGame game;
    ASSERT_TRUE(game.Start(settings));
    std::string problem;
    ASSERT_TRUE(game.Play(InputScript().MouseMove(0, 41.0f, 21.0f), problem)) << problem;
    game.Step(16, 2);
    // Window (41, 21) is logical (20.5, 10.5): 4.5 and -1.5 from the origin, halved by the zoom.
    EXPECT_FLOAT_EQ(AimingScene::aim.x, 102.25f);
    EXPECT_FLOAT_EQ(AimingScene::aim.y, 99.25f);
    FrameImage frame;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    const auto at = static_cast<std::size_t>((21 * frame.width + 41) * 4);
    EXPECT_EQ(frame.rgba[at], 255) << "the world draw lands under the pointer";
    EXPECT_EQ(frame.rgba[static_cast<std::size_t>((5 * frame.width + 5) * 4)], 0);
}

} // namespace
