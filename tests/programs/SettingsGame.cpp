// A game whose start-up settings and per-frame actions come from its command line, for the
// tests of start-up and of the frame loop: it reports on standard output what its scene sees.
//
// Arguments (key=value): title=, size=WxH, resizable=0|1, fullscreen=1, icon=PATH,
// font=NAME=PATH, assets=program, overlay=1, pacing=delay:MS|vsync|rate:FPS, fixed=S, maxsteps=N,
// clamp=S, edges=0|1, gamepads=0|1, textinput=0|1,
// logical=WxH:letterbox|integer|stretch, frames=N (quit after N frames),
// init=twice|retry|retry-scene|retry-throw,
// scene=refuse:REASON|throw:WHAT|throw-other|enter-throws:WHAT (the first scene's factory refuses
// or throws, or the scene's OnEnter throws), sheet=PATH (the factory loads a sprite sheet and
// refuses without it), do=FRAME:ACTION[:ARG] with the actions motion:X,Y key:SCANCODE
// keyup:SCANCODE tap:SCANCODE (down and up) click:BUTTON (down and up) wheel:X,Y resize:WxH
// fullscreen:0|1 stall:MS focus-lost text (draws a line in "Roboto").
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/Window.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/text/TextRenderer.h>

#include <SDL3/SDL_timer.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pw = pinewhistle;

namespace {

// One scripted step. The argument stays raw text until ProbeScene::Act interprets it according to
// the name.
struct Action {
    std::string name;
    std::string argument;
};

// Everything read from the command line. The scene and its factory refer to the object in main
// instead of copying it, so it must outlive the engine's run.
struct Options {
    pw::EngineSettings settings;
    int frames = 5;
    std::string init;
    // A picture loaded through the engine's registry before Init, after it and after Shutdown.
    std::string picture;
    // The raw value of scene=, such as "refuse:REASON". Left empty, it gives an ordinary
    // ProbeScene.
    std::string scene;
    std::string sheet;
    // A multimap allows several actions in one frame and keeps equal keys in insertion order, so
    // they run in the order of the command line.
    std::multimap<int, Action> actions;
};

// Splits at the first separator: "640x480" with 'x' gives 640 and 480. std::stoi throws when a
// part does not begin with a number.
std::pair<int, int> Pair(const std::string& text, char separator)
{
    const size_t at = text.find(separator);
    return {std::stoi(text.substr(0, at)), std::stoi(text.substr(at + 1))};
}

const char* KindName(pw::WindowEvent::Kind kind)
{
    switch (kind) {
    case pw::WindowEvent::Kind::Resized:
        return "resized";
    case pw::WindowEvent::Kind::FocusGained:
        return "focus-gained";
    case pw::WindowEvent::Kind::FocusLost:
        return "focus-lost";
    case pw::WindowEvent::Kind::Minimized:
        return "minimized";
    case pw::WindowEvent::Kind::Restored:
        return "restored";
    case pw::WindowEvent::Kind::EnteredFullscreen:
        return "entered-fullscreen";
    case pw::WindowEvent::Kind::LeftFullscreen:
        return "left-fullscreen";
    }
    // Reached only by a kind that the switch does not list.
    return "?";
}

// std::endl flushes every line, so a test reading through a pipe sees it at once, and lines
// already printed survive if the process is killed.
void Print(const std::string& line)
{
    std::cout << line << std::endl;
}

// Queues an event that carries only its type and the engine's window ID. SDL_PushEvent copies the
// event, so the local variable may go out of scope; the effect comes when the queue is next read.
void PushWindowEvent(SDL_EventType type)
{
    SDL_Event event{};
    event.type = type;
    event.window.windowID = SDL_GetWindowID(pw::Engine::GetWindow()->GetSDLWindow());
    SDL_PushEvent(&event);
}

void PushMotion(const std::string& at)
{
    const auto [x, y] = Pair(at, ',');
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.windowID = SDL_GetWindowID(pw::Engine::GetWindow()->GetSDLWindow());
    event.motion.x = static_cast<float>(x);
    event.motion.y = static_cast<float>(y);
    SDL_PushEvent(&event);
}

// The scancode is given as a number, for example 44 for the space bar. Type and down flag are set
// together so that they agree for code reading either one.
void PushKey(const std::string& scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.scancode = static_cast<SDL_Scancode>(std::stoi(scancode));
    event.key.down = down;
    SDL_PushEvent(&event);
}

void PushClick(const std::string& button)
{
    // Press and release enter the queue back to back, so both are waiting when the events are next
    // read.
    for (const bool down : {true, false}) {
        SDL_Event event{};
        event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        event.button.windowID = SDL_GetWindowID(pw::Engine::GetWindow()->GetSDLWindow());
        event.button.button = static_cast<Uint8>(std::stoi(button));
        event.button.down = down;
        SDL_PushEvent(&event);
    }
}

void PushWheel(const std::string& by)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_WHEEL;
    event.wheel.windowID = SDL_GetWindowID(pw::Engine::GetWindow()->GetSDLWindow());
    // Parsed as floats instead of with Pair, which reads whole numbers: "0.5,-1" gives x = 0.5 and
    // y = -1.
    event.wheel.x = std::stof(by.substr(0, by.find(',')));
    event.wheel.y = std::stof(by.substr(by.find(',') + 1));
    SDL_PushEvent(&event);
}

// One line for each edge of the key or button this frame's Update sees.
void PrintEdges(const std::string& name, bool pressed, bool released, int frame)
{
    // Two separate checks, since a tap can put both edges into the same frame; the press is then
    // printed first.
    if (pressed) {
        Print("pressed " + name + " " + std::to_string(frame));
    }
    if (released) {
        Print("released " + name + " " + std::to_string(frame));
    }
}

// Reports its frames and what reaches it, and carries out the actions scripted for each frame.
class ProbeScene : public pw::Scene {
public:
    // Stores a reference, so the options must outlive the scene.
    explicit ProbeScene(const Options& scripted) : options(scripted) {}
    ~ProbeScene() override { Print("destroyed"); }

    void OnEnter() override
    {
        Print("enter");
        // rfind with position 0 matches only at the start of the text. For "enter-throws:boom" the
        // exception says "boom", and "enter" has already been printed by then.
        if (options.scene.rfind("enter-throws:", 0) == 0) {
            throw std::runtime_error(options.scene.substr(options.scene.find(':') + 1));
        }
    }
    void OnExit() override { Print("exit"); }
    // Does not advance the frame number; Render does. Several updates before one Render therefore
    // print the same number, which shows how many steps a frame took.
    void Update(float dt) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "update %d %.6f", frame, static_cast<double>(dt));
        Print(line);
        PrintEdges("space", pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE),
                   pw::Input::IsKeyReleased(SDL_SCANCODE_SPACE), frame);
        PrintEdges("left", pw::Input::IsMouseButtonPressed(SDL_BUTTON_LEFT),
                   pw::Input::IsMouseButtonReleased(SDL_BUTTON_LEFT), frame);
        const SDL_FPoint wheel = pw::Input::GetMouseWheel();
        if (wheel.x != 0.0f || wheel.y != 0.0f) {
            std::snprintf(line, sizeof line, "wheel %d %g,%g", frame, static_cast<double>(wheel.x),
                          static_cast<double>(wheel.y));
            Print(line);
        }
    }
    void Render(pw::Renderer& /*renderer*/, pw::TextRenderer& textRenderer) override
    {
        // The nanosecond time stamp lets a reader of the output measure the gap between frames.
        Print("frame " + std::to_string(frame) + " " + std::to_string(SDL_GetTicksNS()));
        const int x = pw::Input::GetMouseX();
        const int y = pw::Input::GetMouseY();
        // Whole coordinates are compared, starting from 0,0. A pointer at the origin prints
        // nothing until it moves, and a move within one pixel prints no "pointer" line either.
        if (x != mouseX || y != mouseY) {
            mouseX = x;
            mouseY = y;
            Print("mouse " + std::to_string(x) + "," + std::to_string(y));
            const SDL_FPoint pointer = pw::Input::GetMousePosition();
            char line[64];
            std::snprintf(line, sizeof line, "pointer %.2f,%.2f", static_cast<double>(pointer.x),
                          static_cast<double>(pointer.y));
            Print(line);
        }
        // Runs the actions stored under this frame's number before the number goes up. The input
        // events they push wait in the queue, so their effect is reported after this Render and
        // not during it.
        const auto [first, last] = options.actions.equal_range(frame);
        for (auto action = first; action != last; ++action) {
            Act(action->second, textRenderer);
        }
        // Counts after the actions have run: with frames=5 the frames are 0 to 4, and Quit is
        // called at the end of frame 4. The test is for equality, so frames=0 does not stop the
        // run at the first frame.
        if (++frame == options.frames) {
            pw::Engine::Quit();
        }
    }
    void OnEvent(const SDL_Event& event) override
    {
        // Whether the input tables have seen the key before the scene does.
        if (event.type == SDL_EVENT_KEY_DOWN) {
            Print("event key-down " + std::to_string(event.key.scancode) + " held " +
                  (pw::Input::IsKeyDown(event.key.scancode) ? "yes" : "no"));
        }
    }
    void OnWindowEvent(const pw::WindowEvent& event) override
    {
        Print(std::string("window ") + KindName(event.kind) + " " + std::to_string(event.width) +
              "x" + std::to_string(event.height));
    }

private:
    // Called from Render because the "text" action needs the text renderer. A name that matches no
    // branch does nothing.
    void Act(const Action& action, pw::TextRenderer& textRenderer)
    {
        pw::Window& window = *pw::Engine::GetWindow();
        if (action.name == "motion") {
            PushMotion(action.argument);
        } else if (action.name == "key" || action.name == "keyup") {
            PushKey(action.argument, action.name == "key");
        } else if (action.name == "tap") {
            PushKey(action.argument, true);
            PushKey(action.argument, false);
        } else if (action.name == "click") {
            PushClick(action.argument);
        } else if (action.name == "wheel") {
            PushWheel(action.argument);
        } else if (action.name == "resize") {
            const auto [w, h] = Pair(action.argument, 'x');
            // Resizes the real window through SDL instead of pushing a made-up event, unlike the
            // focus-lost action.
            SDL_SetWindowSize(window.GetSDLWindow(), w, h);
        } else if (action.name == "fullscreen") {
            Print(std::string("fullscreen ") +
                  (window.SetFullscreen(action.argument == "1") ? "asked" : "refused"));
        } else if (action.name == "stall") {
            // Blocks inside Render, which makes this frame long and gives the frame-time settings
            // a large gap to deal with.
            SDL_Delay(static_cast<Uint32>(std::stoi(action.argument)));
        } else if (action.name == "focus-lost") {
            // Only the event is made; the window's real focus does not change.
            PushWindowEvent(SDL_EVENT_WINDOW_FOCUS_LOST);
        } else if (action.name == "text") {
            textRenderer.DrawText("Roboto", "text", 16, {255, 255, 255, 255}, 0, 0);
        }
    }

    const Options& options;
    int frame = 0;
    int mouseX = 0;
    int mouseY = 0;
};

// Names other than "integer" and "stretch" fall back to letterbox unless they begin with a digit.
// The cast to unsigned char is needed because std::isdigit is undefined for negative char values.
SDL_RendererLogicalPresentation PresentationMode(const std::string& name)
{
    if (name == "integer") {
        return SDL_LOGICAL_PRESENTATION_INTEGER_SCALE;
    }
    // A number is cast as a game might, to see it refused.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0) {
        return static_cast<SDL_RendererLogicalPresentation>(std::stoi(name));
    }
    return name == "stretch" ? SDL_LOGICAL_PRESENTATION_STRETCH
                             : SDL_LOGICAL_PRESENTATION_LETTERBOX;
}

// Splits "rate:60" into kind and number. A plain "vsync" has no colon, so both parts hold the
// whole word, which does no harm as that branch ignores the argument. Other kinds select the fixed
// delay and must carry a number, or std::stoul throws.
void ReadPacing(pw::FrameSettings& frame, const std::string& value)
{
    const std::string kind = value.substr(0, value.find(':'));
    const std::string argument = value.substr(value.find(':') + 1);
    if (kind == "vsync") {
        frame.pacing = pw::FramePacing::VSync;
    } else if (kind == "rate") {
        frame.pacing = pw::FramePacing::TargetRate;
        frame.targetFps = std::stod(argument);
    } else {
        frame.pacing = pw::FramePacing::FixedDelay;
        frame.delayMs = static_cast<Uint32>(std::stoul(argument));
    }
}

// Stores one key=value pair. Unknown keys are ignored, and numeric values that do not start with a
// number make the std::sto functions throw. Settings compared with "1" are switched off by other
// values.
void ReadOption(Options& options, const std::string& key, const std::string& value)
{
    pw::EngineSettings& settings = options.settings;
    if (key == "title") {
        settings.window.title = value;
    } else if (key == "size") {
        std::tie(settings.window.width, settings.window.height) = Pair(value, 'x');
    } else if (key == "resizable") {
        settings.window.resizable = value == "1";
    } else if (key == "icon") {
        settings.window.icon = value;
    } else if (key == "fullscreen") {
        settings.window.fullscreen = value == "1";
    } else if (key == "font") {
        // The value has an equals sign of its own: "Roboto=fonts/a.ttf" gives the name "Roboto"
        // and the path after it. Each further font= adds another font.
        settings.fonts.push_back(
            {value.substr(0, value.find('=')), value.substr(value.find('=') + 1)});
    } else if (key == "assets") {
        settings.assetRoot = pw::AssetRoot::ProgramFolder;
    } else if (key == "overlay") {
        settings.overlay.visible = true;
    } else if (key == "overlaysize") {
        settings.overlay.size = std::stoi(value);
    } else if (key == "pacing") {
        ReadPacing(settings.frame, value);
    } else if (key == "fixed") {
        settings.frame.fixedStep = std::stof(value);
    } else if (key == "maxsteps") {
        settings.frame.maxStepsPerFrame = std::stoi(value);
    } else if (key == "clamp") {
        settings.frame.maxDeltaTime = std::stof(value);
    } else if (key == "edges") {
        settings.frame.clearInputEdges = value == "1";
    } else if (key == "gamepads") {
        settings.input.gamepads = value == "1";
    } else if (key == "textinput") {
        settings.input.textInput = value == "1";
    } else if (key == "logical") {
        // The mode part is required. Without a colon, "320x180" would also be passed on as the
        // mode and read as the number 320.
        const std::string size = value.substr(0, value.find(':'));
        std::tie(settings.presentation.width, settings.presentation.height) = Pair(size, 'x');
        settings.presentation.mode = PresentationMode(value.substr(value.find(':') + 1));
    } else if (key == "frames") {
        options.frames = std::stoi(value);
    } else if (key == "picture") {
        options.picture = value;
    } else if (key == "init") {
        options.init = value;
    } else if (key == "scene") {
        options.scene = value;
    } else if (key == "sheet") {
        options.sheet = value;
    } else if (key == "do") {
        // "3:resize:640x480" becomes frame 3, name "resize", argument "640x480". With
        // "3:focus-lost" there is no second colon; the length passed to substr is then huge and
        // gets cut at the end of the text, and the argument is empty.
        const size_t first = value.find(':');
        const size_t second = value.find(':', first + 1);
        options.actions.insert({std::stoi(value.substr(0, first)),
                                {value.substr(first + 1, second - first - 1),
                                 second == std::string::npos ? "" : value.substr(second + 1)}});
    }
}

// Splits each argument at its first equals sign, so later ones stay in the value, as font= needs.
// Arguments without one are skipped.
Options ReadOptions(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            ReadOption(options, argument.substr(0, equals), argument.substr(equals + 1));
        }
    }
    return options;
}

// The first scene's factory, failing as the options ask.
pw::FirstScene MakeFirstScene(const Options& options)
{
    const std::string& scene = options.scene;
    // Without a colon this is the whole text, but it is used only by the branches whose prefix
    // contains one.
    const std::string argument = scene.substr(scene.find(':') + 1);
    if (scene.rfind("refuse:", 0) == 0) {
        return pw::FirstScene::Refuse(argument);
    }
    if (scene.rfind("throw:", 0) == 0) {
        throw std::runtime_error(argument);
    }
    if (scene == "throw-other") {
        // An int is not derived from std::exception, so a handler for that type alone would not
        // catch it.
        throw 42;
    }
    // The sheet goes through the engine's image registry while the factory runs. A failed load
    // becomes a refusal with a reason, so no scene is created without its picture.
    if (!options.sheet.empty()) {
        if (!pw::Engine::GetImages().Load("sheet", options.sheet)) {
            return pw::FirstScene::Refuse("the sprite sheet " + options.sheet +
                                          " could not be loaded");
        }
        Print("sheet loaded");
    }
    return std::make_unique<ProbeScene>(options);
}

int Windows()
{
    int windows = 0;
    // SDL_GetWindows returns an array that the caller must free; only the count is wanted here.
    SDL_free(SDL_GetWindows(&windows));
    return windows;
}

std::string Devices()
{
    return std::string("gamepads ") + (pw::Gamepads::IsStarted() ? "started" : "off") +
           ", text input " + (pw::TextInput::IsActive() ? "on" : "off");
}

// Makes the failing attempts first, then the real Init on the same engine, so the run shows
// whether an engine can start after a failure. Only the real Init decides the result; the other
// attempts are just printed.
bool Start(pw::Engine& engine, const Options& options)
{
    if (options.init == "retry") {
        // A copy is changed so that the real Init below still gets the original settings.
        pw::EngineSettings missing = options.settings;
        missing.fonts.push_back({"Missing", "no-such-folder/no-such-font.ttf"});
        Print(std::string("first init ") + (engine.Init(missing) ? "succeeded" : "failed"));
    }
    if (options.init == "retry-scene" || options.init == "retry-throw") {
        pw::EngineSettings failing = options.settings;
        failing.firstScene = [&options]() -> pw::FirstScene {
            if (options.init == "retry-throw") {
                throw std::runtime_error("thrown");
            }
            return pw::FirstScene::Refuse("not yet");
        };
        Print(std::string("first init ") + (engine.Init(failing) ? "succeeded" : "failed"));
        // Shows what the failed attempt left behind: open windows, started gamepads or active text
        // input.
        Print("windows after it " + std::to_string(Windows()) + ", " + Devices());
    }
    if (!engine.Init(options.settings)) {
        return false;
    }
    if (options.init == "twice") {
        // Asks a running engine to initialise again. The lines printed afterwards show the window
        // count and devices following that call.
        Print(std::string("second init ") +
              (engine.Init(options.settings) ? "succeeded" : "refused"));
    }
    Print("windows " + std::to_string(Windows()));
    Print(Devices());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options = ReadOptions(argc, argv);
    // The function is stored inside the very options it refers to. It captures main's object by
    // reference, so that object must stay in place until the engine has finished with the factory.
    options.settings.firstScene = [&options] { return MakeFirstScene(options); };
    pw::Engine engine;
    pw::ImageManager& images = pw::Engine::GetImages();
    // The first of two loads under the same name, made before Init. Only a refusal is printed;
    // success stays silent.
    if (!options.picture.empty() && !images.Load("picture", options.picture)) {
        Print("picture refused before init");
    }
    if (!Start(engine, options)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    // Declared outside the block so that the handle is still held after Shutdown, when it is
    // tested once more. Without a loaded picture it stays empty.
    pw::ImageHandle picture;
    if (!options.picture.empty() && images.Load("picture", options.picture)) {
        picture = images.Get("picture");
        Print("picture " + std::to_string(picture.GetWidth()) + "x" +
              std::to_string(picture.GetHeight()));
    }
    int width = 0;
    int height = 0;
    // Read before Run, so the output gives the starting size, not one changed by a scripted
    // resize.
    pw::Engine::GetWindow()->GetSize(&width, &height);
    Print("title " + std::string(SDL_GetWindowTitle(pw::Engine::GetWindow()->GetSDLWindow())));
    Print("size " + std::to_string(width) + "x" + std::to_string(height));
    engine.Run();
    engine.Shutdown();
    if (!options.picture.empty()) {
        // The handle's conversion to bool tells whether it still has a picture once the engine has
        // shut down.
        Print(std::string("picture after shutdown ") + (picture ? "drawn" : "empty"));
    }
    // The scene is destroyed while SDL still holds its error text; at exit it would be later.
    pw::SceneManager::ClearScene();
    return 0;
}
