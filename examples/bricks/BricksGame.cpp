// BricksGame: the three scenes and what they share (the table, its file, the last score, the
// sprite sheet). Controls: arrows or A/D, the mouse, or a gamepad's stick and D-pad move the
// paddle; Space, the left button or the gamepad's A launch; P, Escape or Start pause; Enter or
// A go on.
#include "BricksGame.h"

#include "Board.h"
#include "HighScores.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/audio/Audio.h>
#include <pinewhistle/core/Utf8View.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/graphics/images/SpriteAnimation.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/text/TextRenderer.h>

#include <memory>
#include <string>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr const char* kFont = "Roboto";
// Roboto has no Georgian: its letters come from DejaVu Sans.
constexpr const char* kFallbackFont = "DejaVu";
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kDim{150, 160, 190, 255};
constexpr SDL_Color kBackground{16, 20, 40, 255};
constexpr int kLives = 3;
constexpr int kBrickPoints = 10;
constexpr float kStickThreshold = 0.25f;
// How far a paddle knock leans towards the side of the field it came from.
constexpr float kPaddlePan = 0.6f;

struct Shared {
    HighScores scores;
    // Whether the table may be saved: not when the file there could not be read.
    bool scoresSaveable = false;
    std::string assets;
    bool music = true;
    int lastScore = 0;
    // The sprite sheet in the engine's pictures, found once; empty when it could not be loaded.
    pw::ImageHandle sheet;
};

Shared shared;

// Relative to the folder of the game's assets, which the engine finds beside the program.
std::string Asset(const std::string& path)
{
    return shared.assets + "/" + path;
}

// The sheet's sprites lie in rows of frames of one size (see examples/images/draw_pictures.py).
std::vector<SDL_Rect> Frames(int top, int width, int height, int first, int count)
{
    std::vector<SDL_Rect> frames;
    for (int frame = first; frame < first + count; ++frame) {
        frames.push_back({frame * width, top, width, height});
    }
    return frames;
}

const SDL_Rect kStandingBrick = Frames(0, 36, 10, 0, 1).front();

pw::SpriteAnimation Crumbling()
{
    return {Frames(0, 36, 10, 1, 3), 15.0f, false};
}

pw::SpriteAnimation PaddleGlow()
{
    return {Frames(10, 48, 6, 0, 2), 3.0f, true};
}

pw::SpriteAnimation BallShine()
{
    return {Frames(16, 5, 5, 0, 4), 8.0f, true};
}

// Loads what the first scene needs: the fallback font, the sheet, the sounds and the music.
// Each refusal is one line in SDL's log from the engine; the game goes on without it.
void LoadAssets()
{
    pw::Engine::GetFontManager().SetFallbacks(kFont, {kFallbackFont});
    pw::ImageManager& images = pw::Engine::GetImages();
    if (images.Load("sheet", Asset("images/bricks.png"))) {
        shared.sheet = images.Get("sheet");
    }
    for (const char* sound : {"brick", "paddle", "lost"}) {
        (void)pw::Audio::Load(sound, Asset(std::string("sounds/") + sound + ".wav"));
    }
    if (shared.music) {
        (void)pw::Audio::PlayMusic(Asset("sounds/music.ogg"), true, 1.0f);
    }
}

// A sound that could not be loaded plays nothing; its name is reported once.
void PlaySound(const char* name, float pan = 0.0f)
{
    pw::Audio::Play(name, {.pan = pan});
}

// A frame of the sheet tinted, or without the sheet a rectangle of the tint.
void DrawSprite(pw::Renderer& renderer, const SDL_FRect& at, const SDL_Rect& frame, SDL_Color tint)
{
    if (!shared.sheet) {
        renderer.DrawRect(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w),
                          static_cast<int>(at.h), tint);
        return;
    }
    renderer.DrawImage(shared.sheet, {.x = at.x, .y = at.y, .region = frame, .tint = tint});
}

int FirstPlayer()
{
    const std::vector<int> players = pw::Gamepads::Players();
    return players.empty() ? 0 : players.front();
}

bool PadPressed(SDL_GamepadButton button)
{
    return pw::Gamepads::IsButtonPressed(FirstPlayer(), button);
}

bool GoOn()
{
    return pw::Input::IsKeyPressed(SDL_SCANCODE_RETURN) || PadPressed(SDL_GAMEPAD_BUTTON_SOUTH);
}

void Background(pw::Renderer& renderer)
{
    renderer.DrawRect(0, 0, static_cast<int>(Board::kWidth), static_cast<int>(Board::kHeight),
                      kBackground);
}

void Centred(pw::TextRenderer& text, pw::Utf8View line, int size, SDL_Color color, int y)
{
    int width = 0;
    int height = 0;
    if (text.MeasureText(kFont, line, size, &width, &height)) {
        text.DrawText(kFont, line, size, color, (static_cast<int>(Board::kWidth) - width) / 2, y);
    }
}

class TitleScene : public pw::Scene {
public:
    void Update(float dt) override;
    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        Background(renderer);
        Centred(text, "BRICKS", 40, kWhite, 16);
        Centred(text, "Enter or A: play", 16, kDim, 64);
        Centred(text, "გამარჯობა · Γειά σου · Привет", 12, kDim, 86);
        int y = 106;
        int place = 1;
        for (const ScoreEntry& entry : shared.scores.Entries()) {
            const std::string line =
                std::to_string(place++) + ".  " + entry.name + "  " + std::to_string(entry.score);
            Centred(text, line, 12, kWhite, y);
            y += 13;
        }
    }
};

class PlayScene : public pw::Scene {
public:
    void Update(float dt) override
    {
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_P) ||
            pw::Input::IsKeyPressed(SDL_SCANCODE_ESCAPE) || PadPressed(SDL_GAMEPAD_BUTTON_START)) {
            Pause(!paused);
        }
        if (paused) {
            return;
        }
        Steer(dt);
        Animate(dt);
        const Board::Outcome outcome = board.Step(dt);
        Sound(outcome);
        if (outcome.brokenBrick >= 0) {
            score += kBrickPoints;
            const Brick& brick = board.Bricks()[static_cast<std::size_t>(outcome.brokenBrick)];
            crumbling.push_back({brick.rect, brick.color, Crumbling()});
        }
        if (outcome.cleared) {
            board.NewWall();
        }
        if (outcome.ballLost && --lives == 0) {
            shared.lastScore = score;
            pw::SceneManager::SetScene(MakeGameOver());
        }
    }
    void OnExit() override { Pause(false); }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        Background(renderer);
        for (const Brick& brick : board.Bricks()) {
            if (brick.standing) {
                DrawSprite(renderer, brick.rect, kStandingBrick, brick.color);
            }
        }
        for (const Crumble& crumble : crumbling) {
            DrawSprite(renderer, crumble.rect, crumble.animation.Frame(), crumble.color);
        }
        DrawSprite(renderer, board.Paddle(), paddleGlow.Frame(), kWhite);
        DrawSprite(renderer, board.Ball(), ballShine.Frame(), kWhite);
        text.DrawText(kFont, "Score " + std::to_string(score), 12, kWhite, 6, 6);
        text.DrawText(kFont, "Lives " + std::to_string(lives), 12, kWhite, 260, 6);
        if (paused) {
            Centred(text, "Paused", 24, kWhite, 120);
        }
    }

private:
    // A broken brick crumbling away where it stood.
    struct Crumble {
        SDL_FRect rect;
        SDL_Color color;
        pw::SpriteAnimation animation;
    };

    void Pause(bool pause)
    {
        if (pause != paused) {
            paused = pause;
            paused ? pw::Audio::PauseMusic() : pw::Audio::ResumeMusic();
        }
    }

    void Animate(float dt)
    {
        paddleGlow.Advance(dt);
        ballShine.Advance(dt);
        for (Crumble& crumble : crumbling) {
            crumble.animation.Advance(dt);
        }
        std::erase_if(crumbling,
                      [](const Crumble& crumble) { return crumble.animation.IsFinished(); });
    }

    static void Sound(const Board::Outcome& outcome)
    {
        if (outcome.brokenBrick >= 0) {
            PlaySound("brick");
        }
        if (outcome.paddleHit) {
            PlaySound("paddle", (outcome.paddleHitAt * 2.0f - 1.0f) * kPaddlePan);
        }
        if (outcome.ballLost) {
            PlaySound("lost");
        }
    }

    void Steer(float dt)
    {
        using pw::Input;
        const int player = FirstPlayer();
        float speed = pw::Gamepads::GetAxis(player, SDL_GAMEPAD_AXIS_LEFTX);
        speed = std::abs(speed) < kStickThreshold ? 0.0f : speed;
        const bool left = Input::IsKeyDown(SDL_SCANCODE_LEFT) || Input::IsKeyDown(SDL_SCANCODE_A) ||
                          pw::Gamepads::IsButtonDown(player, SDL_GAMEPAD_BUTTON_DPAD_LEFT);
        const bool right = Input::IsKeyDown(SDL_SCANCODE_RIGHT) ||
                           Input::IsKeyDown(SDL_SCANCODE_D) ||
                           pw::Gamepads::IsButtonDown(player, SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
        speed += (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        board.MovePaddle(speed, dt);
        // The mouse steers once it moves.
        if (Input::GetMouseX() != lastMouseX) {
            lastMouseX = Input::GetMouseX();
            board.PlacePaddle(static_cast<float>(lastMouseX));
        }
        if (Input::IsKeyPressed(SDL_SCANCODE_SPACE) ||
            Input::IsMouseButtonPressed(SDL_BUTTON_LEFT) ||
            pw::Gamepads::IsButtonPressed(player, SDL_GAMEPAD_BUTTON_SOUTH)) {
            board.Launch();
        }
    }

    static std::unique_ptr<pw::Scene> MakeGameOver();

    Board board;
    std::vector<Crumble> crumbling;
    pw::SpriteAnimation paddleGlow = PaddleGlow();
    pw::SpriteAnimation ballShine = BallShine();
    int score = 0;
    int lives = kLives;
    bool paused = false;
    int lastMouseX = pw::Input::GetMouseX();
};

class GameOverScene : public pw::Scene {
public:
    void OnEnter() override
    {
        entering = shared.scores.Qualifies(shared.lastScore) && shared.scoresSaveable;
        if (entering && !pw::TextInput::Start()) {
            entering = false;
        }
    }
    void OnExit() override { pw::TextInput::Stop(); }

    void Update(float /*dt*/) override
    {
        if (entering) {
            name += pw::TextInput::GetText();
            if (pw::Input::IsKeyPressed(SDL_SCANCODE_BACKSPACE)) {
                pw::TextInput::EraseLastCharacter(name);
            }
        }
        if (!pw::Input::IsKeyPressed(SDL_SCANCODE_RETURN) &&
            !(PadPressed(SDL_GAMEPAD_BUTTON_SOUTH))) {
            return;
        }
        if (entering) {
            Keep();
        }
        pw::SceneManager::SetScene(std::make_unique<TitleScene>());
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        Background(renderer);
        Centred(text, "Game over", 32, kWhite, 50);
        Centred(text, "Score " + std::to_string(shared.lastScore), 20, kWhite, 100);
        if (entering) {
            Centred(text, "Your name: " + name + "_", 16, kWhite, 140);
        }
        Centred(text, "Enter: go on", 12, kDim, 200);
    }

private:
    void Keep()
    {
        // A save that fails is said by the engine; the table stays on the title for this run.
        shared.scores.Add(name.empty() ? "?" : name, shared.lastScore);
        (void)shared.scores.Save(pw::Engine::GetSaveData());
    }

    bool entering = false;
    std::string name;
};

void TitleScene::Update(float /*dt*/)
{
    if (GoOn()) {
        pw::SceneManager::SetScene(std::make_unique<PlayScene>());
    }
}

std::unique_ptr<pw::Scene> PlayScene::MakeGameOver()
{
    return std::make_unique<GameOverScene>();
}

} // namespace

pw::EngineSettings BricksSettings(const BricksOptions& options)
{
    shared = Shared{};
    shared.assets = options.assets;
    shared.music = options.music;
    pw::EngineSettings settings;
    settings.window = {.title = "Pinewhistle Bricks", .width = 640, .height = 480};
    settings.save = {
        .organisation = "Pinewhistle", .application = "Bricks", .folder = options.saveFolder};
    settings.fonts = {{kFont, options.assets + "/fonts/Roboto-Bold.ttf"},
                      {kFallbackFont, options.assets + "/fonts/DejaVuSans-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.presentation = {.width = static_cast<int>(Board::kWidth),
                             .height = static_cast<int>(Board::kHeight),
                             .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX};
    settings.frame.fixedStep = 0.01f;
    // Switched on only while a name is typed at game over (GameOverScene).
    settings.input.textInput = false;
    settings.firstScene = [] {
        shared.scoresSaveable = HighScores::Saveable(shared.scores.Load(pw::Engine::GetSaveData()));
        LoadAssets();
        return std::make_unique<TitleScene>();
    };
    return settings;
}

void BricksShutdown()
{
    shared.sheet = {};
    pw::Audio::Shutdown();
}
