// bounce: balls bouncing off the window's edges, each its own colour, spinning as it goes; the
// count is shown, and Space adds a hundred more. The engine's sprite benchmark as a game: every
// ball is one DrawImage of a frame of the same sheet, so all of them are one batch. The sheet is
// loaded by the first scene's factory, which fails start-up when it cannot be read.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/graphics/images/SpriteAnimation.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/text/TextRenderer.h>

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr int kBallFrame = 16;
constexpr float kBallScale = 2.0f;
constexpr float kBallRadius = kBallFrame * kBallScale / 2.0f;
constexpr int kFirstBalls = 100;
constexpr int kBallsPerPress = 100;
// The field the balls keep to; the count is written below it.
constexpr float kWidth = 800.0f;
constexpr float kHeight = 568.0f;

struct Ball {
    float x;
    float y;
    float vx;
    float vy;
    float spin; // degrees a second
    float rotation;
    SDL_Color tint;
    pw::SpriteAnimation shine;
};

class BounceScene : public pw::Scene {
public:
    explicit BounceScene(pw::ImageHandle ballSheet) : sheet(std::move(ballSheet))
    {
        Add(kFirstBalls);
    }

    void Update(float dt) override
    {
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE)) {
            Add(kBallsPerPress);
        }
        for (Ball& ball : balls) {
            Move(ball, dt);
        }
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        for (const Ball& ball : balls) {
            pw::ImageDraw how;
            how.x = ball.x;
            how.y = ball.y;
            how.region = ball.shine.Frame();
            how.origin = {kBallFrame / 2.0f, kBallFrame / 2.0f};
            how.scaleX = kBallScale;
            how.scaleY = kBallScale;
            how.rotation = ball.rotation;
            how.tint = ball.tint;
            renderer.DrawImage(sheet, how);
        }
        renderer.DrawLine({0.0f, kHeight + 1.0f}, {kWidth, kHeight + 1.0f}, 2.0f,
                          {255, 255, 255, 96});
        textRenderer.DrawText("Roboto", std::to_string(balls.size()) + " balls - Space adds more",
                              20, {255, 255, 255, 255}, 10, 574);
    }

private:
    void Add(int count)
    {
        std::uniform_real_distribution<float> across(kBallRadius, kWidth - kBallRadius);
        std::uniform_real_distribution<float> down(kBallRadius, kHeight - kBallRadius);
        std::uniform_real_distribution<float> speed(-200.0f, 200.0f);
        std::uniform_int_distribution<int> channel(80, 255);
        for (int i = 0; i < count; ++i) {
            balls.push_back(
                {across(random), down(random), speed(random), speed(random), speed(random) * 2.0f,
                 0.0f,
                 SDL_Color{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                           static_cast<Uint8>(channel(random)), 255},
                 pw::SpriteAnimation::FromGrid(kBallFrame, kBallFrame, 4, 4, 6.0f, true)});
        }
    }

    static void Move(Ball& ball, float dt)
    {
        ball.x += ball.vx * dt;
        ball.y += ball.vy * dt;
        // Bounced back inside at the edge it crossed.
        if (ball.x < kBallRadius || ball.x > kWidth - kBallRadius) {
            ball.vx = -ball.vx;
            ball.x = ball.x < kBallRadius ? kBallRadius : kWidth - kBallRadius;
        }
        if (ball.y < kBallRadius || ball.y > kHeight - kBallRadius) {
            ball.vy = -ball.vy;
            ball.y = ball.y < kBallRadius ? kBallRadius : kHeight - kBallRadius;
        }
        ball.rotation += ball.spin * dt;
        ball.shine.Advance(dt);
    }

    pw::ImageHandle sheet;
    std::vector<Ball> balls;
    // The same balls every run.
    std::mt19937 random{2026};
};

// The ball, loaded once the renderer exists; a picture refused has said why in SDL's log.
pw::FirstScene LoadAndStart()
{
    pw::ImageManager& images = pw::Engine::GetImages();
    const std::string sheet = "Assets/images/ball.png";
    // Smooth as they spin.
    if (!images.Load("ball", sheet) || !images.SetFilter("ball", pw::ImageFilter::Linear)) {
        return pw::FirstScene::Refuse("the ball sheet " + sheet + " could not be loaded");
    }
    return std::make_unique<BounceScene>(images.Get("ball"));
}

} // namespace

int main()
{
    // A game's own settings, not the program's: Space is pressed in one frame, not from then on.
    // The font and the ball lie in Assets/ beside the program, wherever it is started from.
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle bounce";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.overlay.visible = true;
    settings.firstScene = LoadAndStart;
    pw::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
