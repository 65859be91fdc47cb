// ProbeScene: what the kit's tests observe of a game.
#include "ProbeScene.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/Window.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>

#include <SDL3/SDL_video.h>

#include <memory>
#include <sstream>

using namespace pinewhistle;

// Turns each update into one line of text holding the delta time and the input state read at that
// moment, so that two runs can be compared as strings. Both vectors are static and only appended
// to here, so they outlive any one scene, and a test that wants a single run by itself has to
// clear them first.
std::vector<std::string> ProbeScene::frames;
std::vector<float> ProbeScene::updates;

namespace {

bool SouthHeld()
{
    // Only the first listed player's pad is asked. With no pad the short circuit keeps front() off
    // an empty vector, and the line reads south=0.
    const std::vector<int> players = Gamepads::Players();
    return !players.empty() && Gamepads::IsButtonDown(players.front(), SDL_GAMEPAD_BUTTON_SOUTH);
}

} // namespace

void ProbeScene::Update(float dt)
{
    updates.push_back(dt);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Engine::GetWindow()->GetSDLWindow(), &width, &height);
    std::ostringstream line;
    line << "dt=" << dt << " a=" << Input::IsKeyDown(SDL_SCANCODE_A)
         << " mouse=" << Input::GetMouseX() << "," << Input::GetMouseY()
         << " left=" << Input::IsMouseButtonDown(SDL_BUTTON_LEFT)
         << " wheel=" << Input::GetMouseWheel().x << "," << Input::GetMouseWheel().y
         << " text=" << TextInput::GetText() << " size=" << width << "x" << height
         << " south=" << SouthHeld();
    frames.push_back(line.str());
}

void ProbeScene::Render(Renderer& renderer, TextRenderer& /*text*/)
{
    renderer.DrawRect(0, 0, 4096, 4096, SDL_Color{20, 30, 90, 255});
    // Drawn after the backdrop, or it would be covered; the pointer is the square's top left
    // corner.
    renderer.DrawRect(Input::GetMouseX(), Input::GetMouseY(), 10, 10,
                      SDL_Color{255, 255, 255, 255});
}

EngineSettings ProbeSettings(int width, int height)
{
    EngineSettings settings;
    settings.window.title = "Probe";
    settings.window.width = width;
    settings.window.height = height;
    settings.frame.delayMs = 0;
    settings.firstScene = [] { return std::make_unique<ProbeScene>(); };
    return settings;
}
