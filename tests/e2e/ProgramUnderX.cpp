// ProgramUnderX: the programs the harness knows, started as a user would on that display, and
// waits on what the X server shows of them.
#include "ProgramUnderX.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// A colour the program never draws: seeing it gone means a frame has been presented over it.
constexpr Rgb kMarker{255, 0, 255};

} // namespace

TestedProgram ProgramUnderX::Pinewhistle()
{
    return {PINEWHISTLE_BINARY,
            {{ROBOTO_BOLD_FONT, kFontPath}},
            {kOverlayArea, kCaptionArea},
            kBlackSpot};
}

TestedProgram ProgramUnderX::MoveExample()
{
    // The beetle covers the square at (100, 100) and the tests move it less than its own size.
    return {PINEWHISTLE_MOVE_BINARY,
            {{ROBOTO_BOLD_FONT, kFontPath},
             {DEJAVU_SANS_BOLD_FONT, kDejaVuSansBoldPath},
             {PINEWHISTLE_SOURCE_DIR "/examples/images/beetle.png", "Assets/images/beetle.png"}},
            {kOverlayArea, kMoveTextArea},
            {700, 450, 8, 8},
            "Pinewhistle move"};
}

TestedProgram ProgramUnderX::BounceExample()
{
    return {PINEWHISTLE_BOUNCE_BINARY,
            {{ROBOTO_BOLD_FONT, kFontPath},
             {PINEWHISTLE_SOURCE_DIR "/examples/images/ball.png", "Assets/images/ball.png"}},
            {kOverlayArea, kBounceCaptionArea},
            {760, 580, 8, 8},
            "Pinewhistle bounce"};
}

TestedProgram ProgramUnderX::BricksExample()
{
    // Its field is never black: the whole window is lit once a frame is presented.
    return {PINEWHISTLE_BRICKS_BINARY, {}, {{0, 0, 640, 480}}, {}, "Pinewhistle Bricks"};
}

TestedProgram ProgramUnderX::WorldExample()
{
    return {PINEWHISTLE_WORLD_BINARY, {}, {{0, 0, 800, 600}}, {}, "Pinewhistle world"};
}

TestedProgram ProgramUnderX::SplitExample()
{
    return {PINEWHISTLE_SPLIT_BINARY, {}, {{0, 0, 800, 600}}, {}, "Pinewhistle split screen"};
}

TestedProgram ProgramUnderX::ScenesExample()
{
    // Its build places DejaVu Sans Bold beside it too, the fallback of its UTF-8 lines, and
    // makes its sounds, which are opened like its fonts.
    return {PINEWHISTLE_SCENES_BINARY,
            {{ROBOTO_BOLD_FONT, kFontPath},
             {DEJAVU_SANS_BOLD_FONT, kDejaVuSansBoldPath},
             {PINEWHISTLE_SCENES_SOUNDS "/switch.wav", "Assets/sounds/switch.wav"},
             {PINEWHISTLE_SCENES_SOUNDS "/music.ogg", "Assets/sounds/music.ogg"}},
            {kOverlayArea, kScenesPanelArea},
            {700, 500, 8, 8},
            "Pinewhistle scenes"};
}

TestedProgram ProgramUnderX::Guide(const std::string& name)
{
    // Each finds its fonts, pictures and sounds beside itself.
    const std::string folder = PINEWHISTLE_GUIDES_FOLDER;
    return {folder.empty() ? "" : folder + "/" + name + "/pinewhistle_guide_" + name,
            {},
            {{0, 0, 800, 600}},
            {780, 580, 8, 8},
            "Pinewhistle " + name};
}

const std::vector<std::string>& ProgramUnderX::GuideNames()
{
    // The build's list, "hello,text,...", empty where it makes no examples.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> split;
        std::string_view rest = PINEWHISTLE_GUIDE_NAMES;
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find(','), rest.size());
            split.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return split;
    }();
    return names;
}

std::optional<TestedProgram> ProgramUnderX::Named(const std::string& name)
{
    const std::string guide = "guides/";
    if (name.starts_with(guide) &&
        std::ranges::count(GuideNames(), name.substr(guide.size())) == 1) {
        return Guide(name.substr(guide.size()));
    }
    if (name == "pinewhistle") {
        return Pinewhistle();
    }
    if (name == "move") {
        return MoveExample();
    }
    if (name == "bounce") {
        return BounceExample();
    }
    if (name == "scenes") {
        return ScenesExample();
    }
    if (name == "bricks") {
        return BricksExample();
    }
    if (name == "world") {
        return WorldExample();
    }
    if (name == "split") {
        return SplitExample();
    }
    return std::nullopt;
}

ProgramUnderX::ProgramUnderX(TestedProgram testedProgram)
    : tested(std::move(testedProgram)), x(xvfb.DisplayName())
{
    for (const TestedProgram::Font& font : tested.fonts) {
        directory.Copy(font.source, font.relative);
    }
}

void ProgramUnderX::Start()
{
    if (tested.binary.empty()) {
        throw std::runtime_error("this build does not make the program asked for");
    }
    ChildProcess::Options options;
    options.argv = {tested.binary};
    options.argv.insert(options.argv.end(), tested.arguments.begin(), tested.arguments.end());
    options.workingDirectory =
        tested.workingDirectory.empty() ? directory.Path().string() : tested.workingDirectory;
    options.environment["DISPLAY"] = xvfb.DisplayName();
    // Nothing from the caller's session may pick another display or video driver.
    options.environment["WAYLAND_DISPLAY"] = std::nullopt;
    options.environment["SDL_VIDEO_DRIVER"] = std::nullopt;
    options.environment["SDL_VIDEO_DUMMY_SAVE_FRAMES"] = std::nullopt;
    // Nor a sound server: a program that plays sound plays it on SDL's dummy audio driver, which
    // takes samples at a real device's pace and plays them nowhere.
    options.environment["SDL_AUDIO_DRIVER"] = "dummy";
    IsolateEnvironment(options, runtimeDirectory);
    for (const auto& [name, value] : tested.environment) {
        options.environment[name] = value;
    }
#ifdef __SANITIZE_ADDRESS__
    // Leak detection stays on: a leak of the program's own fails its exit status. The libraries
    // SDL unloads at quit are kept mapped (see KeepLibrariesLoaded.cpp), preloaded ahead of the
    // sanitizer's runtime, which must then not insist on coming first. The quarantine holds freed
    // memory back on purpose, which would read as growth.
    // LD_PRELOAD takes no file name with a space in it (it splits there): a clone in such a
    // folder preloads the library through a link in the runtime folder, whose name has none.
    const std::filesystem::path keepLibraries = runtimeDirectory.Path() / "keep-libraries.so";
    std::filesystem::create_symlink(PINEWHISTLE_KEEP_LIBRARIES, keepLibraries);
    options.environment["LD_PRELOAD"] = keepLibraries.string();
    options.environment["ASAN_OPTIONS"] = "verify_asan_link_order=0:quarantine_size_mb=0";
#endif
    program.emplace(options);
}

void ProgramUnderX::IsolateEnvironment(ChildProcess::Options& options, const TempDirectory& runtime)
{
    options.environment["XDG_RUNTIME_DIR"] = runtime.Path().string();
#ifdef __SANITIZE_ADDRESS__
    options.environment["LSAN_OPTIONS"] =
        std::string("suppressions='") + PINEWHISTLE_LSAN_SUPPRESSIONS + "':print_suppressions=0";
#endif
}

std::optional<WindowId> ProgramUnderX::WaitForWindow(std::chrono::milliseconds timeout)
{
    std::optional<WindowId> shown;
    Poll(
        [&] {
            if (!program->Running()) {
                return true;
            }
            for (const WindowId window : x.TopLevelWindowsNamed(tested.title)) {
                const std::optional<XConnection::Geometry> geometry = x.GeometryOf(window);
                if (geometry && geometry->viewable && Drawn(window)) {
                    shown = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return shown;
}

bool ProgramUnderX::Drawn(WindowId window)
{
    return std::ranges::all_of(tested.drawnAreas,
                               [&](const Area& area) { return x.Capture(window, area).AnyLit(); });
}

bool ProgramUnderX::WaitForRedraw(WindowId window, const Area& spot,
                                  std::chrono::milliseconds timeout)
{
    x.Paint(window, spot, kMarker);
    return Poll(
               [&] {
                   const Image seen = x.Capture(window, spot);
                   return seen.Empty() || !seen.AnyLit();
               },
               timeout) &&
           program->Running();
}

bool ProgramUnderX::OverlayShown(WindowId window)
{
    return x.Capture(window, kOverlayArea).AnyLit();
}

bool ProgramUnderX::Poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
