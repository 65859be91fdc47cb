// The debug UI in a headless game: its key shows and hides it and never reaches the game, what
// ImGui takes (the pointer over its windows, the keyboard in a text field) the game does not
// see except the release of what it holds, and its renderer draws ImGui's demo window as the
// golden picture shows it.
#include "../testing/ProbeScene.h"

#include <pinewhistle/components/GameObject.h>
#include <pinewhistle/debug/DebugUi.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/testing/GoldenFrame.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/text/TextRenderer.h>

#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A game that keeps every input edge, so that an edge the game saw once stays visible.
EngineSettings Settings(bool shown)
{
    EngineSettings settings = ProbeSettings(kWidth, kHeight);
    settings.frame.clearInputEdges = false;
    settings.debugUi.shown = shown;
    return settings;
}

// A component with a field of its own in the inspector.
class Wind : public Component {
public:
    static inline bool inspected = false;
    void Update() override {}
    void Render() override {}
    void Inspect() override
    {
        inspected = true;
        ImGui::DragFloat("strength", &strength);
    }

private:
    float strength = 30.0f;
};

// A few game objects that drift, drawn as squares, and a line of text, so that the inspector has
// objects, components, glyph pages and phases to show.
class GardenScene : public Scene {
public:
    GardenScene() : objects(3)
    {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            objects[i].GetTransform().x = 420.0f + 60.0f * static_cast<float>(i);
            objects[i].GetTransform().y = 200.0f;
            objects[i].Add(std::make_unique<Wind>());
        }
    }
    void Update(float dt) override
    {
        for (GameObject& object : objects) {
            object.GetTransform().y += 30.0f * dt;
        }
    }
    void Render(Renderer& renderer, TextRenderer& text) override
    {
        for (const GameObject& object : objects) {
            const TransformComponent& at = object.GetTransform();
            renderer.DrawRect(static_cast<int>(at.x), static_cast<int>(at.y), 40, 40,
                              {240, 200, 90, 255});
        }
        (void)text.DrawText("Roboto", "A garden of three squares", 24, {255, 255, 255, 255}, 390,
                            120);
    }

private:
    std::vector<GameObject> objects;
};

void Play(HeadlessGame& game, const InputScript& script)
{
    std::string problem;
    ASSERT_TRUE(game.Play(script, problem)) << problem;
}

} // namespace

TEST(DebugUi, ItsKeyShowsAndHidesItAndNeverReachesTheGame)
{
    ASSERT_TRUE(DebugUi::IsCompiledIn());
    HeadlessGame game;
    ASSERT_TRUE(game.Start(Settings(false)));
    EXPECT_FALSE(DebugUi::IsShown());
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "made only once it is first shown";
    Play(game, InputScript().KeyTap(1, SDL_SCANCODE_F1).KeyTap(4, SDL_SCANCODE_F1));
    game.Step(16, 3);
    EXPECT_TRUE(DebugUi::IsShown());
    game.Step(16, 3);
    EXPECT_FALSE(DebugUi::IsShown());
    EXPECT_FALSE(Input::IsKeyPressed(SDL_SCANCODE_F1));
    EXPECT_FALSE(Input::IsKeyReleased(SDL_SCANCODE_F1));
}

TEST(DebugUi, ThePointerOverItsWindowsIsTakenFromTheGame)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(Settings(true)));
    // Over the inspector's window (its first place is the top-left corner), then far from it:
    // ImGui says what it wants once its frame has seen where the pointer is, so the first
    // motion away is still its own.
    Play(game, InputScript()
                   .MouseMove(2, 100, 100)
                   .MouseDown(4, SDL_BUTTON_LEFT, 100, 100)
                   .MouseUp(5, SDL_BUTTON_LEFT, 100, 100)
                   .MouseMove(6, 600, 440)
                   .MouseMove(7, 600, 440)
                   .MouseDown(8, SDL_BUTTON_LEFT, 600, 440));
    game.Step(16, 6);
    EXPECT_TRUE(DebugUi::WantsMouse());
    EXPECT_FALSE(Input::IsMouseButtonPressed(SDL_BUTTON_LEFT));
    game.Step(16, 3);
    EXPECT_FALSE(DebugUi::WantsMouse());
    EXPECT_TRUE(Input::IsMouseButtonDown(SDL_BUTTON_LEFT));
    EXPECT_EQ(Input::GetMouseX(), 600);
}

TEST(DebugUi, AFocusedTextFieldTakesTheKeyboardButNotAKeyTheGameHolds)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(Settings(true)));
    std::array<char, 32> name{};
    DebugUi::SetPanel("Name", [&name] {
        ImGui::SetNextWindowPos(ImVec2(400, 300));
        ImGui::Begin("Name");
        ImGui::InputText("name", name.data(), name.size());
        ImGui::End();
    });
    // W goes down while the game has the keyboard; a click in the field gives the keyboard to
    // ImGui, and A and W's release come while the field has it.
    Play(game, InputScript()
                   .KeyDown(1, SDL_SCANCODE_W)
                   .MouseMove(2, 450, 332)
                   .MouseDown(4, SDL_BUTTON_LEFT, 450, 332)
                   .MouseUp(5, SDL_BUTTON_LEFT, 450, 332)
                   .KeyTap(7, SDL_SCANCODE_A)
                   .KeyUp(9, SDL_SCANCODE_W)
                   .Type(9, "Ada"));
    game.Step(16, 11);
    EXPECT_STREQ(name.data(), "Ada");
    EXPECT_TRUE(DebugUi::WantsKeyboard());
    EXPECT_FALSE(Input::IsKeyPressed(SDL_SCANCODE_A));
    EXPECT_TRUE(Input::IsKeyReleased(SDL_SCANCODE_W));
    EXPECT_FALSE(Input::IsKeyDown(SDL_SCANCODE_W));
    DebugUi::SetPanel("Name", {});
}

TEST(DebugUi, DrawsInWindowPixelsUnderALogicalSize)
{
    HeadlessGame game;
    EngineSettings settings = Settings(true);
    settings.presentation = {.width = 320, .height = 240};
    ASSERT_TRUE(game.Start(settings));
    game.Step(16, 3);
    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    // The inspector's title bar spans its first width, 360 window pixels from x = 10, not twice
    // that as the game's logical pixels are drawn.
    const auto title = [&frame](int x) {
        const SDL_Color pixel = frame.Pixel(x, 18);
        return std::array<int, 3>{pixel.r, pixel.g, pixel.b};
    };
    const std::array<int, 3> focusedTitle{41, 74, 122};
    EXPECT_EQ(title(100), focusedTitle);
    EXPECT_EQ(title(360), focusedTitle);
    EXPECT_NE(title(600), focusedTitle);
}

TEST(DebugUi, DrawsTheDemoWindowAsItsGoldenShows)
{
    HeadlessGame game;
    EngineSettings settings = Settings(true);
    settings.debugUi.inspector = false;
    ASSERT_TRUE(game.Start(settings));
    DebugUi::SetPanel("Demo", [] {
        // The demo window chooses its own first place (beside the inspector's): it is moved
        // once it exists, from the next frame on.
        ImGui::ShowDemoWindow();
        ImGui::SetWindowPos("Dear ImGui Demo", ImVec2(20, 20));
        ImGui::SetWindowSize("Dear ImGui Demo", ImVec2(600, 440));
    });
    // A window appears on its second frame, once ImGui has measured it.
    game.Step(16, 3);
    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    const FrameComparison result =
        GoldenFrame::Compare(frame, std::string(PINEWHISTLE_KIT_GOLDENS) + "/debug-ui-demo.png");
    EXPECT_TRUE(result.matches) << result.message;
    DebugUi::SetPanel("Demo", {});
}

TEST(DebugUi, TheInspectorShowsTheFrameTheSceneAndItsObjects)
{
    HeadlessGame game;
    EngineSettings settings = Settings(true);
    settings.fonts = {{"Roboto", ROBOTO_BOLD_FONT}};
    settings.firstScene = [] { return std::make_unique<GardenScene>(); };
    ASSERT_TRUE(game.Start(settings));
    // A second of play, then paused with the first object opened (its row in the inspector's
    // scene section), so that its transform can be edited.
    Play(game, InputScript()
                   .MouseMove(60, 50, 389)
                   .MouseDown(62, SDL_BUTTON_LEFT, 50, 389)
                   .MouseUp(63, SDL_BUTTON_LEFT, 50, 389));
    game.Step(16, 60);
    game.GetEngine().GetTimeControl().SetPaused(true);
    game.Step(16, 6);
    EXPECT_EQ(GameObject::Live().size(), 3u);
    EXPECT_TRUE(Wind::inspected) << "the opened object shows its component's own fields";
    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    // The inspector's window lies over the top-left corner, where the scene draws nothing.
    const SDL_Color corner = frame.Pixel(40, 200);
    EXPECT_GT(corner.r + corner.g + corner.b, 0);
    // The guide's picture: INSPECTOR_PICTURE=docs/inspector.png.
    if (const char* picture = std::getenv("INSPECTOR_PICTURE")) {
        EXPECT_TRUE(frame.SavePng(picture, problem)) << problem;
    }
}
