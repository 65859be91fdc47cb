// testing: a game's test with the kit. The game is a square that the right arrow moves; the test
// runs it headless, holds the key for half a second of frames and reads the frame back.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pw = pinewhistle;

namespace {

class SquareScene : public pw::Scene {
public:
    void Update(float dt) override
    {
        if (pw::Input::IsKeyDown(SDL_SCANCODE_RIGHT)) {
            x += 200.0f * dt; // pixels a second
        }
    }
    void Render(pw::Renderer& renderer, pw::TextRenderer& /*text*/) override
    {
        renderer.DrawRect(static_cast<int>(x), 250, 100, 100, {0, 160, 255, 255});
    }

private:
    float x = 100.0f;
};

pw::EngineSettings SquareGame()
{
    pw::EngineSettings settings;
    settings.firstScene = [] { return std::make_unique<SquareScene>(); };
    return settings;
}

bool IsSquare(SDL_Color pixel)
{
    return pixel.r == 0 && pixel.g == 160 && pixel.b == 255;
}

} // namespace

TEST(SquareGame, RightArrowMovesTheSquare)
{
    pw::HeadlessGame game;
    ASSERT_TRUE(game.Start(SquareGame()));
    std::string problem;
    // Held from frame 1 to frame 31: 30 frames of 16 ms at 200 pixels a second, 96 pixels.
    const pw::InputScript script =
        pw::InputScript().KeyDown(1, SDL_SCANCODE_RIGHT).KeyUp(31, SDL_SCANCODE_RIGHT);
    ASSERT_TRUE(game.Play(script, problem)) << problem;
    game.Step(16, 40); // 40 frames of 16 ms, on the game's own clock: nothing sleeps
    pw::FrameImage frame;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    EXPECT_FALSE(IsSquare(frame.Pixel(150, 300))) << "the square left its start";
    EXPECT_TRUE(IsSquare(frame.Pixel(250, 300))) << "and is about 100 pixels further right";
}
