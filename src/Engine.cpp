// Engine: the order of start-up, the nine steps of a frame, frame timing, the overlay, and the
// process-wide services shared by the subsystems.
#include "pinewhistle/Engine.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/Window.h"
#include "pinewhistle/scenes/GameScene.h"
#include "pinewhistle/systems/FpsOverlay.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/SceneManager.h"
#include "pinewhistle/systems/audio/Audio.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pinewhistle {

namespace {

constexpr const char* kWindowTitle = "Pinewhistle";
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr float kFpsWindowSeconds = 0.5f;

// Process-wide services. The window object is never deleted and the renderer never destroyed:
// both live until the process ends. The registry is constructed before the text renderer.
Window* window = nullptr;
Renderer renderer;
FontManager fontManager;
TextRenderer textRenderer(nullptr, nullptr);

} // namespace

bool Engine::isRunning = true;

bool Engine::Init()
{
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return false;
    }
    window = new Window();
    if (!window->Create(kWindowTitle, kWindowWidth, kWindowHeight)) {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return false;
    }
    if (!renderer.Init(window->GetSDLWindow())) {
        return false;
    }
    LimitWindowToTextureSize();
    if (!fontManager.LoadFont(std::string("Roboto"), std::string("Assets/fonts/Roboto-Bold.ttf"))) {
        std::cerr << "Font konnte nicht geladen werden\n";
        return false;
    }
    textRenderer = TextRenderer(renderer.GetSDLRenderer(), &fontManager);
    SceneManager::SetScene(std::unique_ptr<Scene>(std::make_unique<GameScene>()));
    return true;
}

#ifdef __EMSCRIPTEN__

namespace {

// One frame in the browser, then the 15 ms sleep as a timer that gives the page back to the
// browser. SDL_Delay without Asyncify would spin on the clock, and a page that never returns
// to the browser is never shown and gets no events.
void RunBrowserFrame(void* engine)
{
    Engine& self = *static_cast<Engine*>(engine);
    self.UpdateAndDraw();
    if (Engine::isRunning) {
        emscripten_async_call(RunBrowserFrame, engine, static_cast<int>(Engine::kFrameDelayMs));
    } else {
        self.Shutdown();
    }
}

} // namespace

void Engine::Run()
{
    showFps = true;
    emscripten_async_call(RunBrowserFrame, this, 0);
    // Leaves main without unwinding its stack: the engine, a local of main, lives on.
    emscripten_exit_with_live_runtime();
}

#else

void Engine::Run()
{
    showFps = true;
    while (isRunning) {
        RunFrame();
    }
}

#endif

void Engine::RunFrame()
{
    UpdateAndDraw();
    SDL_Delay(kFrameDelayMs);
}

void Engine::UpdateAndDraw()
{
    UpdateTiming();
    // Asked before this frame's events are pumped: keys pressed now count from the next frame.
    if (FpsOverlay::SwitchHeld()) {
        showFps = !showFps;
    }
    PumpEvents();
    Audio::Update();
    renderer.Clear();
    SceneManager::Update(GetDeltaTime());
    SceneManager::Render(renderer, textRenderer);
    if (showFps) {
        RenderFps();
    }
    renderer.Present();
}

void Engine::PumpEvents()
{
    SDL_Event event;
    // The queue is always emptied: events behind the quit event are still handled.
    while (SDL_PollEvent(&event)) {
        Input::HandleEvent(event);
        if (event.type == SDL_EVENT_QUIT) {
            isRunning = false;
        }
    }
}

namespace {

// Puts a window that was resized past its largest size back inside it. Runs as SDL takes the
// resize in, before the renderer draws at that size: without a window manager (or with a tool
// such as xdotool) the X server grows a window past its size hints.
bool KeepWindowInsideItsLimit(void* /*userdata*/, SDL_Event* event)
{
    if (event->type != SDL_EVENT_WINDOW_RESIZED) {
        return true;
    }
    SDL_Window* resized = SDL_GetWindowFromID(event->window.windowID);
    int maxWidth = 0;
    int maxHeight = 0;
    if (resized != nullptr && SDL_GetWindowMaximumSize(resized, &maxWidth, &maxHeight) &&
        maxWidth > 0 && maxHeight > 0 &&
        (event->window.data1 > maxWidth || event->window.data2 > maxHeight)) {
        SDL_SetWindowSize(resized, std::min(event->window.data1, maxWidth),
                          std::min(event->window.data2, maxHeight));
        SDL_SyncWindow(resized);
    }
    return true;
}

} // namespace

void Engine::LimitWindowToTextureSize()
{
    // A window larger than the renderer's largest texture is one its driver may not survive
    // (Mesa's software GL crashes at 32767 x 32767), and costs gigabytes well before that. The
    // results are ignored: where SDL cannot set a limit, the window is as resizable as before.
    const int side = Renderer::MaxTextureSize(renderer.GetSDLRenderer());
    SDL_SetWindowMaximumSize(window->GetSDLWindow(), side, side);
    SDL_AddEventWatch(KeepWindowInsideItsLimit, nullptr);
}

void Engine::Shutdown()
{
    if (window != nullptr) {
        window->Destroy();
    }
    SDL_Quit();
}

void Engine::UpdateTiming()
{
    UpdateTiming(SDL_GetTicks());
}

void Engine::UpdateTiming(Uint64 now)
{
    deltaTime = static_cast<float>(now - lastTicks) / 1000.0f;
    lastTicks = now;
    frameCount += 1;
    fpsTimer += deltaTime;
    // A counting window closes on the first frame that brings it to half a second, and counts
    // that frame.
    if (fpsTimer >= kFpsWindowSeconds) {
        fps = static_cast<int>(static_cast<float>(frameCount) / fpsTimer);
        frameCount = 0;
        fpsTimer = 0.0f;
    }
}

float Engine::GetDeltaTime() const
{
    return deltaTime;
}

int Engine::GetFps() const
{
    return fps;
}

Window* Engine::GetWindow()
{
    return window;
}

Renderer& Engine::GetRenderer()
{
    return renderer;
}

FontManager& Engine::GetFontManager()
{
    return fontManager;
}

TextRenderer& Engine::GetTextRenderer()
{
    return textRenderer;
}

void Engine::RenderFps()
{
    FpsOverlay::Draw(GetFps(), renderer, textRenderer);
}

} // namespace pinewhistle
