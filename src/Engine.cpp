// Engine: the process-wide services shared by the subsystems, the order of start-up (its steps
// are StartUpSteps, WindowIcon and WindowSizeWatch), the steps of a frame in their order, and
// shutdown, each frame's phases measured. The frame loops are EngineLoopDesktop.cpp and
// EngineLoopBrowser.cpp.
#include "pinewhistle/Engine.h"

#include "EventPump.h"
#include "StartUpSteps.h"
#include "WindowIcon.h"
#include "WindowSizeWatch.h"
#include "debug/DebugUiHost.h"
#include "pinewhistle/FpsOverlay.h"
#include "pinewhistle/audio/Audio.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/Window.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/input/Gamepads.h"
#include "pinewhistle/input/TextInput.h"
#include "pinewhistle/scenes/SceneManager.h"
#include "pinewhistle/storage/SaveData.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"
#include "platform/AssetPaths.h"
#include "platform/VideoDriverOrder.h"
#include "reload/AssetReload.h"
#include "scenes/FirstSceneStart.h"
#include "timing/FramePhaseClock.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

namespace pinewhistle {

namespace {

// Process-wide services. The window object is never deleted and the renderer never destroyed
// (but by a start-up that follows a failed one): both live until the process ends. The registry
// is constructed before the text renderer.
Window* window = nullptr;
Renderer renderer;
FontManager fontManager;
// The registry exists before Init: measuring needs no renderer.
TextRenderer textRenderer(nullptr, &fontManager);
// Bound to the renderer once it exists, and to none again before the renderer goes.
std::optional<ImageManager> images(std::in_place, nullptr);
SaveData saveData;
// Made by an Init whose settings ask for it, gone at Shutdown.
std::unique_ptr<AssetReload> assetReload;

void FollowReloadSetting(bool reloadAssets)
{
    assetReload.reset();
    if (!reloadAssets) {
        return;
    }
#ifdef __EMSCRIPTEN__
    SDL_Log("Assets are not reloaded in the browser: its files are packed into the page and "
            "never change");
#else
    assetReload = std::make_unique<AssetReload>();
#endif
}

} // namespace

bool Engine::isRunning = true;
bool Engine::initialized = false;

bool Engine::Init(const EngineSettings& settings)
{
    if (initialized) {
        std::cerr << "Engine already initialized: a second Init is refused and changes nothing\n";
        return false;
    }
    if (const std::optional<std::string> problem = settings.Problem()) {
        std::cerr << *problem << "\n";
        return false;
    }
    if (!VideoDriverOrder::InitSdlVideo()) {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return false;
    }
    // What a refused first scene gives back.
    const StartBefore before{AssetPaths::IsBesideProgram(), Gamepads::IsStarted(),
                             TextInput::IsActive()};
    ReleaseFailedStart();
    if (!OpenWindow(settings.window) || !StartUpSteps::SetUpPresentation(settings, renderer) ||
        !StartUpSteps::RegisterFonts(settings, fontManager) ||
        !StartUpSteps::OverlayFontKnown(settings.overlay, fontManager) ||
        !WindowIcon::Set(window->GetSDLWindow(), settings.window.icon)) {
        return false;
    }
    StartServices(settings);
    // Set while the first scene is made: a factory that calls Init again is refused.
    initialized = true;
    if (!StartFirstScene(settings, before)) {
        return false;
    }
    FollowSettings(settings);
    return true;
}

bool Engine::OpenWindow(const WindowSettings& wanted)
{
    window = new Window();
    if (!window->Create(wanted.title.c_str(), wanted.width, wanted.height,
                        StartUpSteps::WindowFlags(wanted))) {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return false;
    }
    if (!renderer.Init(window->GetSDLWindow()) ||
        !StartUpSteps::FitsTextureLimit(wanted, renderer.GetSDLRenderer())) {
        return false;
    }
    WindowSizeWatch::Start(window->GetSDLWindow(),
                           Renderer::MaxTextureSize(renderer.GetSDLRenderer()));
    return true;
}

void Engine::StartServices(const EngineSettings& settings)
{
    textRenderer = TextRenderer(renderer.GetSDLRenderer(), &fontManager);
    images.emplace(renderer.GetSDLRenderer());
    StartUpSteps::StartInputDevices(settings.input);
    DebugUiHost::Start(window->GetSDLWindow(), renderer.GetSDLRenderer(), settings.debugUi);
    // A save folder that cannot be had is said on SDL's log, and every save call is refused
    // then; the game still starts.
    (void)saveData.Open(settings.save);
}

bool Engine::StartFirstScene(const EngineSettings& settings, const StartBefore& before)
{
    if (!settings.firstScene) {
        return true;
    }
    if (const std::optional<std::string> refusal = EnterFirstScene(settings.firstScene)) {
        std::cerr << "First scene refused: " << *refusal << "\n";
        UndoStart(before);
        return false;
    }
    return true;
}

void Engine::UndoStart(const StartBefore& before)
{
    // Devices this start-up switched on go off again, while the window they use still exists.
    if (!before.gamepads) {
        Gamepads::Stop();
    }
    if (!before.textInput) {
        TextInput::Stop();
    }
    // The text renderer lets go of the renderer before it is destroyed, and the pictures the
    // factory loaded go with it (ReleaseFailedStart).
    textRenderer = TextRenderer(nullptr, &fontManager);
    ReleaseFailedStart();
    AssetPaths::StartBesideProgram(before.assetsBesideProgram);
    initialized = false;
}

void Engine::ReleaseFailedStart()
{
    // A start-up that failed part way keeps what it made; the next attempt starts from nothing,
    // so that the first attempt's window does not stay open beside the second's.
    images.emplace(nullptr);
    DebugUiHost::Stop();
    renderer.Destroy();
    if (window != nullptr) {
        window->Destroy();
        delete window;
        window = nullptr;
    }
}

void Engine::FollowSettings(const EngineSettings& settings)
{
    frame = settings.frame;
    overlay = settings.overlay;
    showFps = overlay.visible;
    logicalCoordinates = settings.presentation.width > 0;
    fixedStep.reset();
    if (frame.fixedStep) {
        fixedStep.emplace(*frame.fixedStep, frame.maxStepsPerFrame);
    }
    wait = FrameWait(frame);
    edges = InputEdges(frame.clearInputEdges);
    FollowReloadSetting(settings.reloadAssets);
}

void Engine::RunFrame()
{
    const Uint64 frameStart = SDL_GetTicksNS();
    UpdateAndDraw();
    wait.Sleep(frameStart);
}

Uint64 Engine::FrameWaitNs(Uint64 frameStartNs)
{
    return wait.NsAfter(frameStartNs, SDL_GetTicksNS());
}

const FrameSettings& Engine::GetFrameSettings() const
{
    return frame;
}

void Engine::Quit()
{
    isRunning = false;
}

void Engine::UpdateAndDraw()
{
    UpdateAndDrawAt(SDL_GetTicks());
}

void Engine::UpdateAndDrawAt(Uint64 nowMs)
{
    UpdateTiming(nowMs);
    // Asked before this frame's events are pumped: keys pressed now count from the next frame.
    if (FpsOverlay::SwitchHeld()) {
        showFps = !showFps;
    }
    FramePhaseClock clock;
    clock.Start();
    edges.BeforePump();
    EventPump::Pump(logicalCoordinates ? renderer.GetSDLRenderer() : nullptr, isRunning);
    // Before the scene: a picture reloaded now is drawn in this frame.
    if (assetReload) {
        assetReload->Poll(*images, fontManager);
    }
    phases.events = clock.Lap();
    Audio::Update();
    phases.sound = clock.Lap();
    renderer.Clear(frame.clearColor);
    const double clear = clock.Lap();
    phases.steps = UpdateScene();
    phases.update = clock.Lap();
    SceneManager::Render(renderer, textRenderer);
    // The overlay and the next frame start from the window as it is, whatever the scene left.
    renderer.ResetDrawState();
    phases.draw = clear + clock.Lap();
    DebugUiHost::Draw(*this);
    // The overlay's font was there at Init when it was shown; a game's hidden overlay switched
    // on without its font is not drawn, instead of failing every frame.
    if (showFps && fontManager.GetFont(overlay.font)) {
        RenderFps();
    }
    phases.debugUi = clock.Lap();
    renderer.Present();
    phases.present = clock.Lap();
    DebugUiHost::Record(phases);
}

int Engine::UpdateScene()
{
    float dt = GetDeltaTime();
    if (frame.maxDeltaTime) {
        dt = std::min(dt, *frame.maxDeltaTime);
    }
    const TimeControl::FrameUpdate share = timeControl.Take(dt);
    if (!share.run) {
        // A paused game's input goes by unseen, as if it came while the game was not there;
        // queued up, it would all arrive at once on resuming.
        edges.UpdateRan();
        return 0;
    }
    if (!fixedStep) {
        SceneManager::Update(share.dt);
        edges.UpdateRan();
        return 1;
    }
    // A paused game's step is one fixed step, whatever time the frame took.
    const int steps = share.single ? 1 : fixedStep->Advance(share.dt);
    for (int step = 0; step < steps; ++step) {
        SceneManager::Update(fixedStep->GetStep());
        edges.StepRan();
    }
    return steps;
}

void Engine::Shutdown()
{
    assetReload.reset();
    // The pictures give their places back while the renderer still exists.
    images.emplace(nullptr);
    // Text input belongs to the window: it ends with it.
    TextInput::Stop();
    DebugUiHost::Stop();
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
    timing.Update(now);
}

float Engine::GetDeltaTime() const
{
    return timing.GetDeltaTime();
}

int Engine::GetFps() const
{
    return timing.GetFps();
}

const FramePhases& Engine::GetFramePhases() const
{
    return phases;
}

TimeControl& Engine::GetTimeControl()
{
    return timeControl;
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

ImageManager& Engine::GetImages()
{
    return *images;
}

TextRenderer& Engine::GetTextRenderer()
{
    return textRenderer;
}

SaveData& Engine::GetSaveData()
{
    return saveData;
}

void Engine::RenderFps()
{
    FpsOverlay::Draw(GetFps(), overlay.font, overlay.size, SDL_Point{overlay.x, overlay.y},
                     renderer, textRenderer);
}

std::string Engine::AssetPath(const std::string& path)
{
    return AssetPaths::Resolve(path);
}

} // namespace pinewhistle
