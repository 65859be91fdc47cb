// StartUpSteps: the steps of Engine::Init that check and apply a game's settings, each with
// its one line on standard error when it refuses. Engine::Init runs them in its stated order.
#pragma once

#include "pinewhistle/EngineSettings.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_video.h>

namespace pinewhistle {

class FontManager;
class Renderer;

class StartUpSteps {
public:
    // The window flags the settings ask for.
    static SDL_WindowFlags WindowFlags(const WindowSettings& wanted);
    // Refuses a window larger than the renderer's largest texture.
    [[nodiscard]] static bool FitsTextureLimit(const WindowSettings& wanted,
                                               SDL_Renderer* renderer);
    // Vertical sync, the logical size and the bars' colour.
    [[nodiscard]] static bool SetUpPresentation(const EngineSettings& settings, Renderer& renderer);
    // Sets the asset root and registers the fonts in order: with the program's stated lines,
    // or with a refusal that names the font, its file and why.
    [[nodiscard]] static bool RegisterFonts(const EngineSettings& settings, FontManager& fonts);
    // Refuses an overlay shown from the start whose font is not registered.
    [[nodiscard]] static bool OverlayFontKnown(const OverlaySettings& wanted,
                                               const FontManager& fonts);
    // Starts the gamepads and text input the settings name; a device that cannot start says
    // why in SDL's log, and the game runs on without it.
    static void StartInputDevices(const InputSettings& devices);
};

} // namespace pinewhistle
