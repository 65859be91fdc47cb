// EngineSettings: the checks a game's settings must pass.
#include "pinewhistle/EngineSettings.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/storage/SaveData.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <type_traits>

namespace pinewhistle {

namespace {

template <typename... Parts> std::string Line(const Parts&... parts)
{
    std::ostringstream line;
    (line << ... << parts);
    return line.str();
}

std::optional<std::string> WindowProblem(const WindowSettings& window)
{
    if (window.width <= 0 || window.height <= 0) {
        return Line("Window size ", window.width, " x ", window.height,
                    " refused: width and height must be 1 or more");
    }
    // No renderer has larger textures, and the software renderer allocates the whole window
    // before its own size check could refuse it.
    constexpr int kSide = Renderer::kMaxTextureSide;
    if (window.width > kSide || window.height > kSide) {
        return Line("Window size ", window.width, " x ", window.height,
                    " refused: the renderer's largest texture is ", kSide, " x ", kSide);
    }
    return std::nullopt;
}

std::optional<std::string> FontProblem(const std::vector<FontSource>& fonts)
{
    for (const FontSource& font : fonts) {
        if (font.name.empty()) {
            return Line("Font at path ", font.path, " refused: its name is empty");
        }
    }
    return std::nullopt;
}

std::optional<std::string> OverlayProblem(const OverlaySettings& overlay)
{
    if (overlay.size <= 0) {
        return Line("Overlay text size ", overlay.size, " refused: it must be 1 or more");
    }
    return std::nullopt;
}

std::optional<std::string> FrameProblem(const FrameSettings& frame)
{
    // Written as "not more than" so that NaN is refused as well.
    if (frame.pacing == FramePacing::TargetRate && !(frame.targetFps > 0.0)) {
        return Line("Target frame rate ", frame.targetFps, " refused: it must be more than 0");
    }
    if (frame.pacing == FramePacing::TargetRate &&
        !(frame.targetFps >= FrameSettings::kSlowestFps &&
          frame.targetFps <= FrameSettings::kFastestFps)) {
        return Line("Target frame rate ", frame.targetFps, " refused: from ",
                    FrameSettings::kSlowestFps, " to ", FrameSettings::kFastestFps,
                    " frames a second");
    }
    if (frame.fixedStep && !(*frame.fixedStep > 0.0f)) {
        return Line("Fixed update step ", *frame.fixedStep,
                    " s refused: it must be more than 0 seconds");
    }
    // A step that never fits in a frame's time would run no Update at all.
    if (frame.fixedStep && !(*frame.fixedStep <= FrameSettings::kLongestStep)) {
        return Line("Fixed update step ", *frame.fixedStep, " s refused: at most ",
                    FrameSettings::kLongestStep, " second");
    }
    if (frame.maxStepsPerFrame < 1) {
        return Line("Updates per frame ", frame.maxStepsPerFrame, " refused: at least 1");
    }
    if (frame.maxDeltaTime && !(*frame.maxDeltaTime > 0.0f)) {
        return Line("Delta time limit ", *frame.maxDeltaTime,
                    " s refused: it must be more than 0 seconds");
    }
    return std::nullopt;
}

std::optional<std::string> PresentationProblem(const PresentationSettings& presentation)
{
    const bool windowPixels = presentation.width == 0 && presentation.height == 0;
    if (!windowPixels && (presentation.width <= 0 || presentation.height <= 0)) {
        return Line("Logical size ", presentation.width, " x ", presentation.height,
                    " refused: both 0 (window pixels) or both 1 or more");
    }
    // An enum holds any number a game casts to it, and loading one outside its values is
    // undefined: its bytes are read as a number and compared with SDL's.
    std::underlying_type_t<SDL_RendererLogicalPresentation> mode = 0;
    std::memcpy(&mode, &presentation.mode, sizeof mode);
    for (const SDL_RendererLogicalPresentation known :
         {SDL_LOGICAL_PRESENTATION_DISABLED, SDL_LOGICAL_PRESENTATION_STRETCH,
          SDL_LOGICAL_PRESENTATION_LETTERBOX, SDL_LOGICAL_PRESENTATION_OVERSCAN,
          SDL_LOGICAL_PRESENTATION_INTEGER_SCALE}) {
        if (mode == known) {
            return std::nullopt;
        }
    }
    return Line("Logical presentation mode ", static_cast<long long>(mode),
                " refused: not one of SDL_RendererLogicalPresentation's");
}

// The preferences folder is made of the two names: each must be one plain folder name.
std::optional<std::string> SaveProblem(const SaveSettings& save)
{
    if (save.organisation.empty() && save.application.empty()) {
        return std::nullopt;
    }
    for (const std::string& name : {save.organisation, save.application}) {
        const std::string problem = SaveData::NameProblem(name);
        if (!problem.empty()) {
            return Line("Save folder name \"", name, "\" refused: ", problem);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> EngineSettings::Problem() const
{
    for (std::optional<std::string> problem :
         {WindowProblem(window), FontProblem(fonts), OverlayProblem(overlay), FrameProblem(frame),
          PresentationProblem(presentation), SaveProblem(save)}) {
        if (problem) {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace pinewhistle
