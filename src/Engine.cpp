// Engine: the order of start-up (with the game's settings), the nine steps of a frame, frame
// timing and pacing, the overlay, and the process-wide services shared by the subsystems.
#include "pinewhistle/Engine.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/Window.h"
#include "pinewhistle/WindowEvent.h"
#include "pinewhistle/storage/SaveData.h"
#include "pinewhistle/systems/FpsOverlay.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/SceneManager.h"
#include "pinewhistle/systems/audio/Audio.h"
#include "pinewhistle/systems/images/ImageManager.h"
#include "pinewhistle/systems/input/Gamepads.h"
#include "pinewhistle/systems/input/TextInput.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"
#include "platform/VideoDriverOrder.h"
#include "scenes/FirstSceneStart.h"
#include "systems/images/ImageDecoder.h"
#include "systems/input/InputDevices.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pinewhistle {

namespace {

constexpr float kFpsWindowSeconds = 0.5f;
constexpr Uint64 kNsPerMs = 1000000;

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

SDL_WindowFlags WindowFlags(const WindowSettings& wanted)
{
    SDL_WindowFlags flags = 0;
    flags |= wanted.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= wanted.fullscreen ? SDL_WINDOW_FULLSCREEN : 0;
    flags |= wanted.highPixelDensity ? SDL_WINDOW_HIGH_PIXEL_DENSITY : 0;
    return flags;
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
    window = new Window();
    const WindowSettings& wanted = settings.window;
    if (!window->Create(wanted.title.c_str(), wanted.width, wanted.height, WindowFlags(wanted))) {
        std::cerr << "SDL_Init failed: " << SDL_GetError() << "\n";
        return false;
    }
    if (!renderer.Init(window->GetSDLWindow())) {
        return false;
    }
    if (!FitsTextureLimit(wanted)) {
        return false;
    }
    LimitWindowToTextureSize();
    if (!SetUpPresentation(settings) || !RegisterFonts(settings) ||
        !OverlayFontKnown(settings.overlay) || !SetWindowIcon(settings.window)) {
        return false;
    }
    textRenderer = TextRenderer(renderer.GetSDLRenderer(), &fontManager);
    images.emplace(renderer.GetSDLRenderer());
    StartInputDevices(settings.input);
    // A save folder that cannot be had is said on SDL's log, and every save call is refused
    // then; the game still starts.
    (void)saveData.Open(settings.save);
    // Set while the first scene is made: a factory that calls Init again is refused.
    initialized = true;
    if (settings.firstScene) {
        if (const std::optional<std::string> refusal = EnterFirstScene(settings.firstScene)) {
            std::cerr << "First scene refused: " << *refusal << "\n";
            UndoStart(before);
            return false;
        }
    }
    FollowSettings(settings);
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
    renderer.Destroy();
    if (window != nullptr) {
        window->Destroy();
        delete window;
        window = nullptr;
    }
}

bool Engine::FitsTextureLimit(const WindowSettings& wanted) const
{
    const int side = Renderer::MaxTextureSize(renderer.GetSDLRenderer());
    if (wanted.width > side || wanted.height > side) {
        std::cerr << "Window size " << wanted.width << " x " << wanted.height
                  << " refused: the renderer's largest texture is " << side << " x " << side
                  << "\n";
        return false;
    }
    return true;
}

bool Engine::SetUpPresentation(const EngineSettings& settings)
{
    SDL_Renderer* sdlRenderer = renderer.GetSDLRenderer();
#ifndef __EMSCRIPTEN__
    // In the browser each frame waits for the next animation frame instead (RunBrowserFrame): a
    // present that waited itself would block the page.
    if (settings.frame.pacing == FramePacing::VSync && !SDL_SetRenderVSync(sdlRenderer, 1)) {
        std::cerr << "Vertical sync failed: " << SDL_GetError() << "\n";
        return false;
    }
#endif
    const PresentationSettings& logical = settings.presentation;
    if (logical.width > 0 && !SDL_SetRenderLogicalPresentation(sdlRenderer, logical.width,
                                                               logical.height, logical.mode)) {
        std::cerr << "Logical presentation failed: " << SDL_GetError() << "\n";
        return false;
    }
    renderer.SetBarColor(logical.barColor);
    return true;
}

bool Engine::RegisterFonts(const EngineSettings& settings)
{
    AssetPaths::StartBesideProgram(settings.assetRoot == AssetRoot::ProgramFolder);
    for (const FontSource& font : settings.fonts) {
        if (settings.programLines) {
            if (!fontManager.LoadFont(font.name, font.path)) {
                std::cerr << "Font konnte nicht geladen werden\n";
                return false;
            }
            continue;
        }
        std::string refusal;
        if (!fontManager.LoadExplained(font.name, font.path, refusal)) {
            std::cerr << refusal << "\n";
            return false;
        }
    }
    return true;
}

bool Engine::OverlayFontKnown(const OverlaySettings& wanted)
{
    // A hidden overlay whose font is missing is simply not drawn when switched on (see
    // UpdateAndDrawAt); one shown from the start would fail every frame.
    if (wanted.visible && !fontManager.GetFont(wanted.font)) {
        std::cerr << "Overlay font \"" << wanted.font
                  << "\" refused: no font of that name is registered\n";
        return false;
    }
    return true;
}

bool Engine::SetWindowIcon(const WindowSettings& wanted)
{
    if (wanted.icon.empty()) {
        return true;
    }
    // An icon is shown a few dozen pixels wide: a picture larger than a texture page is no icon.
    constexpr ImageDecoder::Limits kIconLimits{4096, std::size_t{64} << 20};
    const std::string path = AssetPath(wanted.icon);
    std::vector<unsigned char> bytes;
    DecodedImage picture;
    std::string reason;
    if (!ReadRegularFile(path, ImageManager::kMaxFileBytes, bytes, reason) ||
        !ImageDecoder::Decode(bytes.data(), bytes.size(), kIconLimits, picture, reason)) {
        std::cerr << "Window icon refused: " << path << ": " << reason << "\n";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateSurfaceFrom(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32,
                              picture.pixels.get(), picture.width * 4);
    if (surface == nullptr) {
        std::cerr << "Window icon refused: " << path << ": " << SDL_GetError() << "\n";
        return false;
    }
    if (!SDL_SetWindowIcon(window->GetSDLWindow(), surface)) {
        SDL_Log("Window icon not set: %s", SDL_GetError());
    }
    SDL_DestroySurface(surface);
    return true;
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
    pacer.reset();
    if (frame.pacing == FramePacing::TargetRate) {
        pacer = FramePacer::ForRate(frame.targetFps);
    }
}

void Engine::StartInputDevices(const InputSettings& devices)
{
    // Each says why in SDL's log when it cannot start; the game runs on without the device.
    if (devices.gamepads) {
        static_cast<void>(Gamepads::Start());
    }
    if (devices.textInput) {
        static_cast<void>(TextInput::Start());
    }
}

#ifdef __EMSCRIPTEN__

namespace {

// A negative delay asks emscripten_async_call for the browser's next animation frame.
constexpr int kNextAnimationFrame = -1;

// One frame in the browser, then the pacing's wait (the 15 ms sleep unless the game chose
// otherwise) as a timer that gives the page back to the browser. SDL_Delay without Asyncify
// would spin on the clock, and a page that never returns to the browser is never shown and gets
// no events.
void RunBrowserFrame(void* engine)
{
    Engine& self = *static_cast<Engine*>(engine);
    const Uint64 frameStart = SDL_GetTicksNS();
    self.UpdateAndDraw();
    if (!Engine::isRunning) {
        self.Shutdown();
        return;
    }
    const bool vsync = self.GetFrameSettings().pacing == FramePacing::VSync;
    const Uint64 waitNs = self.FrameWaitNs(frameStart);
    const int delayMs =
        vsync ? kNextAnimationFrame : static_cast<int>((waitNs + kNsPerMs - 1) / kNsPerMs);
    emscripten_async_call(RunBrowserFrame, engine, delayMs);
}

} // namespace

void Engine::Run()
{
    showFps = overlay.visible;
    emscripten_async_call(RunBrowserFrame, this, 0);
    // Leaves main without unwinding its stack: the engine, a local of main, lives on.
    emscripten_exit_with_live_runtime();
}

#else

void Engine::Run()
{
    showFps = overlay.visible;
    while (isRunning) {
        RunFrame();
    }
}

#endif

void Engine::RunFrame()
{
    if (frame.pacing == FramePacing::FixedDelay) {
        UpdateAndDraw();
        SDL_Delay(frame.delayMs);
        return;
    }
    const Uint64 frameStart = SDL_GetTicksNS();
    UpdateAndDraw();
    SDL_DelayPrecise(FrameWaitNs(frameStart));
}

Uint64 Engine::FrameWaitNs(Uint64 frameStartNs)
{
    switch (frame.pacing) {
    case FramePacing::FixedDelay:
        return Uint64{frame.delayMs} * kNsPerMs;
    case FramePacing::TargetRate:
        return pacer->SleepAfterFrame(frameStartNs, SDL_GetTicksNS());
    case FramePacing::VSync:
        break;
    }
    return 0;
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
    PumpEvents();
    Audio::Update();
    renderer.Clear(frame.clearColor);
    UpdateScene();
    SceneManager::Render(renderer, textRenderer);
    // The overlay and the next frame start from the window as it is, whatever the scene left.
    renderer.ResetDrawState();
    // The overlay's font was there at Init when it was shown; a game's hidden overlay switched
    // on without its font is not drawn, instead of failing every frame.
    if (showFps && fontManager.GetFont(overlay.font)) {
        RenderFps();
    }
    renderer.Present();
}

void Engine::PumpEvents()
{
    // Edges no Update has seen yet (a fixed step's frame that ran none) wait for the next one.
    if (edgesTaken) {
        ForgetEdges();
    }
    edgesTaken = false;
    SDL_Event event;
    // The queue is always emptied: events behind the quit event are still handled.
    while (SDL_PollEvent(&event)) {
        // A game drawing at a logical size reads the pointer in the same coordinates.
        if (logicalCoordinates) {
            SDL_ConvertEventToRenderCoordinates(renderer.GetSDLRenderer(), &event);
        }
        Input::HandleEvent(event);
        if (event.type == SDL_EVENT_QUIT) {
            isRunning = false;
        }
        if (const std::optional<WindowEvent> changed = WindowEvent::From(event)) {
            SceneManager::HandleWindowEvent(*changed);
        }
        SceneManager::HandleEvent(event);
    }
}

void Engine::UpdateScene()
{
    float dt = GetDeltaTime();
    if (frame.maxDeltaTime) {
        dt = std::min(dt, *frame.maxDeltaTime);
    }
    if (!fixedStep) {
        SceneManager::Update(dt);
        edgesTaken = true;
        return;
    }
    for (int steps = fixedStep->Advance(dt); steps > 0; --steps) {
        SceneManager::Update(fixedStep->GetStep());
        // A press is one press: the frame's edges and typed text belong to its first step.
        if (!edgesTaken) {
            ForgetEdges();
            edgesTaken = true;
        }
    }
}

void Engine::ForgetEdges()
{
    if (frame.clearInputEdges) {
        Input::ClearFrameState();
    }
    InputDevices::BeginFrame();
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
    // One watch however often start-up is tried.
    SDL_RemoveEventWatch(KeepWindowInsideItsLimit, nullptr);
    SDL_AddEventWatch(KeepWindowInsideItsLimit, nullptr);
}

void Engine::Shutdown()
{
    // The pictures give their places back while the renderer still exists.
    images.emplace(nullptr);
    // Text input belongs to the window: it ends with it.
    TextInput::Stop();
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
    FpsOverlay::Draw(GetFps(), overlay, renderer, textRenderer);
}

std::string Engine::AssetPath(const std::string& path)
{
    return AssetPaths::Resolve(path);
}

} // namespace pinewhistle
