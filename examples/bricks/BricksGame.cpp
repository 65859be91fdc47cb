// BricksGame: the three scenes and what they share (the table, its file, the last score).
// Controls: arrows or A/D, the mouse, or a gamepad's stick and D-pad move the paddle; Space,
// the left button or the gamepad's A launch; P, Escape or Start pause; Enter or A go on.
#include "BricksGame.h"

#include "Board.h"
#include "HighScores.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/systems/Input.h>
#include <pinewhistle/systems/SceneManager.h>
#include <pinewhistle/systems/input/Gamepads.h>
#include <pinewhistle/systems/input/TextInput.h>
#include <pinewhistle/systems/text/TextRenderer.h>

#include <SDL3/SDL_log.h>

#include <memory>
#include <string>

namespace pw = pinewhistle;

namespace {

constexpr const char* kFont = "Roboto";
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kDim{150, 160, 190, 255};
constexpr SDL_Color kBackground{16, 20, 40, 255};
constexpr int kLives = 3;
constexpr int kBrickPoints = 10;
constexpr float kStickThreshold = 0.25f;

struct Shared {
    HighScores scores;
    std::string scoresPath;
    int lastScore = 0;
};

Shared shared;

// The text renderer draws one byte per character (Latin-1); beyond it, '?'.
std::string Latin1(const std::string& utf8)
{
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned codePoint = lead;
        if (length == 2 && at + 1 < utf8.size()) {
            codePoint = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[at + 1]) & 0x3Fu);
        }
        bytes += length <= 2 && codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
        at += length;
    }
    return bytes;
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

void Centred(pw::TextRenderer& text, const std::string& line, int size, SDL_Color color, int y)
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
        Centred(text, "BRICKS", 40, kWhite, 20);
        Centred(text, "Enter or A: play", 16, kDim, 72);
        int y = 100;
        int place = 1;
        for (const ScoreEntry& entry : shared.scores.Entries()) {
            const std::string line = std::to_string(place++) + ".  " + Latin1(entry.name) + "  " +
                                     std::to_string(entry.score);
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
            paused = !paused;
        }
        if (paused) {
            return;
        }
        Steer(dt);
        const Board::Outcome outcome = board.Step(dt);
        score += outcome.bricksBroken * kBrickPoints;
        if (outcome.cleared) {
            board.NewWall();
        }
        if (outcome.ballLost && --lives == 0) {
            shared.lastScore = score;
            pw::SceneManager::SetScene(MakeGameOver());
        }
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        Background(renderer);
        for (const Brick& brick : board.Bricks()) {
            if (brick.standing) {
                Fill(renderer, brick.rect, brick.color);
            }
        }
        Fill(renderer, board.Paddle(), kWhite);
        Fill(renderer, board.Ball(), kWhite);
        text.DrawText(kFont, "Score " + std::to_string(score), 12, kWhite, 6, 6);
        text.DrawText(kFont, "Lives " + std::to_string(lives), 12, kWhite, 260, 6);
        if (paused) {
            Centred(text, "Paused", 24, kWhite, 120);
        }
    }

private:
    static void Fill(pw::Renderer& renderer, const SDL_FRect& rect, SDL_Color color)
    {
        renderer.DrawRect(static_cast<int>(rect.x), static_cast<int>(rect.y),
                          static_cast<int>(rect.w), static_cast<int>(rect.h), color);
    }

    void Steer(float dt)
    {
        using pw::Input;
        float speed = pw::Gamepads::GetAxis(FirstPlayer(), SDL_GAMEPAD_AXIS_LEFTX);
        speed = std::abs(speed) < kStickThreshold ? 0.0f : speed;
        const bool left = Input::IsKeyDown(SDL_SCANCODE_LEFT) || Input::IsKeyDown(SDL_SCANCODE_A) ||
                          pw::Gamepads::IsButtonDown(FirstPlayer(), SDL_GAMEPAD_BUTTON_DPAD_LEFT);
        const bool right = Input::IsKeyDown(SDL_SCANCODE_RIGHT) ||
                           Input::IsKeyDown(SDL_SCANCODE_D) ||
                           pw::Gamepads::IsButtonDown(FirstPlayer(), SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
        speed += (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        board.MovePaddle(speed, dt);
        // The mouse steers once it moves.
        if (Input::GetMouseX() != lastMouseX) {
            lastMouseX = Input::GetMouseX();
            board.PlacePaddle(static_cast<float>(lastMouseX));
        }
        if (Input::IsKeyPressed(SDL_SCANCODE_SPACE) ||
            Input::IsMouseButtonPressed(SDL_BUTTON_LEFT) || PadPressed(SDL_GAMEPAD_BUTTON_SOUTH)) {
            board.Launch();
        }
    }

    static std::unique_ptr<pw::Scene> MakeGameOver();

    Board board;
    int score = 0;
    int lives = kLives;
    bool paused = false;
    int lastMouseX = pw::Input::GetMouseX();
};

class GameOverScene : public pw::Scene {
public:
    void OnEnter() override
    {
        entering = shared.scores.Qualifies(shared.lastScore) && !shared.scoresPath.empty();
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
            Centred(text, "Your name: " + Latin1(name) + "_", 16, kWhite, 140);
        }
        Centred(text, "Enter: go on", 12, kDim, 200);
    }

private:
    void Keep()
    {
        shared.scores.Add(name.empty() ? "?" : name, shared.lastScore);
        std::string problem;
        if (!shared.scores.Save(shared.scoresPath, problem)) {
            SDL_Log("%s", problem.c_str());
        }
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
    shared.scoresPath = options.scoresPath;
    std::string problem;
    if (!shared.scoresPath.empty() && !shared.scores.Load(shared.scoresPath, problem)) {
        SDL_Log("%s", problem.c_str());
    }
    pw::EngineSettings settings;
    settings.window = {.title = "Pinewhistle Bricks", .width = 640, .height = 480};
    settings.fonts = {{kFont, options.fontPath}};
    settings.presentation = {.width = static_cast<int>(Board::kWidth),
                             .height = static_cast<int>(Board::kHeight),
                             .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX};
    settings.frame.fixedStep = 0.01f;
    settings.frame.clearInputEdges = true;
    settings.firstScene = [] {
        (void)pw::Gamepads::Start();
        return std::make_unique<TitleScene>();
    };
    return settings;
}
