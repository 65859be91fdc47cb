/// @struct pinewhistle::EmitterSettings
/// What a ParticleEmitter makes: how many particles and how often, how long each lives, how it
/// starts moving and what pulls it, how large, what colour and how turned it is over its life,
/// which part of its picture it shows, how it blends, and whether it follows the emitter.
/// Every "range" is a ParticleRange each new particle draws a value from, seeded, so that the
/// same settings and the same Update steps give the same particles.
///
/// Units are world units (window pixels without a camera), seconds and degrees clockwise
/// (y grows downward, so 90 degrees points down the screen).
#pragma once

#include "pinewhistle/graphics/BlendMode.h"

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <optional>

namespace pinewhistle {

/// A range of values, min to max (either way round); each particle draws one value from it,
/// every value in it alike. min == max gives that value to every particle.
struct ParticleRange {
    /// One end of the range.
    float min = 0.0f;
    /// The other end of the range.
    float max = 0.0f;
};

/// Where live particles are: left behind in the world where they were made, or carried with
/// the emitter when it moves.
enum class ParticleSpace {
    /// A particle moves on its own once made: a moving emitter leaves a trail (smoke, sparks).
    World,
    /// A particle's place is relative to the emitter: they move with it (a jet's flame, a halo).
    Local,
};

struct EmitterSettings {
    /// The most particles alive at once: the emitter's pool, made once at this size (the only
    /// memory it asks for). A particle due while the pool is full is not made. Clamped to
    /// 1..ParticleEmitter::kMaxCapacity.
    int capacity = 256;
    /// Particles made per second while the emitter emits, spread over the Update steps (a
    /// fraction left over carries to the next). 0 makes none but bursts.
    float rate = 0.0f;
    /// Seconds each particle lives (at least 0.001).
    ParticleRange lifetime{1.0f, 1.0f};
    /// Half the width and half the height of the box about the emitter's position that particles
    /// are made in: {0, 0} makes every one at the position.
    SDL_FPoint area{0.0f, 0.0f};
    /// Degrees clockwise from the positive x axis that a particle starts moving in:
    /// {0, 360} for every way.
    ParticleRange direction{0.0f, 360.0f};
    /// World units per second a particle starts moving at.
    ParticleRange speed{0.0f, 0.0f};
    /// World units per second added to every particle's velocity each second (x, y): {0, 300}
    /// pulls downward.
    SDL_FPoint gravity{0.0f, 0.0f};
    /// A particle's width when made, in world units (at least 0); its height keeps the
    /// picture's proportions (a square without a picture).
    ParticleRange startSize{8.0f, 8.0f};
    /// Its width at the end of its life; it grows or shrinks evenly in between.
    ParticleRange endSize{8.0f, 8.0f};
    /// Its colour and alpha when made, multiplying the picture's (the colour itself without
    /// one).
    SDL_Color startColor{255, 255, 255, 255};
    /// Its colour and alpha at the end of its life, reached evenly: alpha 0 fades it out.
    SDL_Color endColor{255, 255, 255, 0};
    /// Degrees clockwise a particle is turned when made, about its middle.
    ParticleRange rotation{0.0f, 0.0f};
    /// Degrees clockwise it turns per second.
    ParticleRange spin{0.0f, 0.0f};
    /// The part of the picture drawn (one frame of a sprite sheet, say), in picture pixels, cut
    /// to the picture; the whole picture when empty. A region without area draws nothing.
    std::optional<SDL_Rect> region;
    /// How the particles blend with what is below them: Additive for light and fire, Alpha for
    /// smoke and dust. The emitter's draw uses it and puts the renderer's mode back.
    BlendMode blend = BlendMode::Alpha;
    /// Whether particles stay where they were made or move with the emitter.
    ParticleSpace space = ParticleSpace::World;
    /// Where the emitter's random numbers start: the same seed gives the same particles.
    std::uint32_t seed = 1;
};

} // namespace pinewhistle
