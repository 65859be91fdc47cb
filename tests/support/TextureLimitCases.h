// RenderText at the renderer's texture limit, for any SDL renderer: a text just inside the limit
// is drawn, one just wider or just taller is refused as a texture SDL cannot create, with its
// measured size written and no texture left behind.
#pragma once

#include "SdlLogCapture.h"
#include "pinewhistle/text/TextRenderer.h"

#include <SDL3/SDL.h>

// The text renderer must have Roboto Bold registered as "Roboto" and draw on renderer.
void ExpectTextureLimitHolds(pinewhistle::TextRenderer& textRenderer, SDL_Renderer* renderer,
                             const SdlLogCapture& log);
