// StartUpSteps: a game's settings checked against the renderer and applied to it, to the font
// registry and to the input devices.
#include "StartUpSteps.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/input/Gamepads.h"
#include "pinewhistle/input/TextInput.h"
#include "pinewhistle/text/FontManager.h"
#include "platform/AssetPaths.h"

#include <iostream>
#include <string>

namespace pinewhistle {

SDL_WindowFlags StartUpSteps::WindowFlags(const WindowSettings& wanted)
{
    SDL_WindowFlags flags = 0;
    flags |= wanted.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= wanted.fullscreen ? SDL_WINDOW_FULLSCREEN : 0;
    flags |= wanted.highPixelDensity ? SDL_WINDOW_HIGH_PIXEL_DENSITY : 0;
    return flags;
}

bool StartUpSteps::FitsTextureLimit(const WindowSettings& wanted, SDL_Renderer* renderer)
{
    const int side = Renderer::MaxTextureSize(renderer);
    if (wanted.width > side || wanted.height > side) {
        std::cerr << "Window size " << wanted.width << " x " << wanted.height
                  << " refused: the renderer's largest texture is " << side << " x " << side
                  << "\n";
        return false;
    }
    return true;
}

bool StartUpSteps::SetUpPresentation(const EngineSettings& settings, Renderer& renderer)
{
    SDL_Renderer* sdlRenderer = renderer.GetSDLRenderer();
#ifndef __EMSCRIPTEN__
    // In the browser each frame waits for the next animation frame instead (the browser's frame
    // loop): a present that waited itself would block the page.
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

bool StartUpSteps::RegisterFonts(const EngineSettings& settings, FontManager& fonts)
{
    AssetPaths::StartBesideProgram(settings.assetRoot == AssetRoot::ProgramFolder);
    for (const FontSource& font : settings.fonts) {
        if (settings.programLines) {
            if (!fonts.LoadFont(font.name, font.path)) {
                std::cerr << "Font konnte nicht geladen werden\n";
                return false;
            }
            continue;
        }
        std::string refusal;
        if (!fonts.LoadExplained(font.name, font.path, refusal)) {
            std::cerr << refusal << "\n";
            return false;
        }
    }
    return true;
}

bool StartUpSteps::OverlayFontKnown(const OverlaySettings& wanted, const FontManager& fonts)
{
    // A hidden overlay whose font is missing is simply not drawn when switched on (see
    // Engine::UpdateAndDrawAt); one shown from the start would fail every frame.
    if (wanted.visible && !fonts.GetFont(wanted.font)) {
        std::cerr << "Overlay font \"" << wanted.font
                  << "\" refused: no font of that name is registered\n";
        return false;
    }
    return true;
}

void StartUpSteps::StartInputDevices(const InputSettings& devices)
{
    if (devices.gamepads) {
        static_cast<void>(Gamepads::Start());
    }
    if (devices.textInput) {
        static_cast<void>(TextInput::Start());
    }
}

} // namespace pinewhistle
