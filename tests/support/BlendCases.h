// Each of the engine's blend modes beside the SDL mode a raw SDL draw sets for the same pixels,
// for the tables that compare the two.
#pragma once

#include "pinewhistle/graphics/BlendMode.h"

#include <SDL3/SDL.h>

struct BlendCase {
    const char* name;
    pinewhistle::BlendMode mode;
    SDL_BlendMode sdl;
};

inline constexpr BlendCase kBlendCases[] = {
    {"alpha", pinewhistle::BlendMode::Alpha, SDL_BLENDMODE_BLEND},
    {"premultiplied alpha", pinewhistle::BlendMode::PremultipliedAlpha,
     SDL_BLENDMODE_BLEND_PREMULTIPLIED},
    {"additive", pinewhistle::BlendMode::Additive, SDL_BLENDMODE_ADD},
    {"multiply", pinewhistle::BlendMode::Multiply, SDL_BLENDMODE_MOD},
    {"none", pinewhistle::BlendMode::None, SDL_BLENDMODE_NONE},
};
