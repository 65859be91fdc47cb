/// @class pinewhistle::ParticleEmitter
/// A source of particles (sparks, smoke, fire, rain): it makes them at a rate and in bursts as
/// its EmitterSettings say, moves and ages them each Update, and draws every live one in a
/// single batch of textured triangles (one SDL_RenderGeometry call) from one picture: a region
/// of a shared page of an ImageManager, or any TextureRegion.
///
/// Its particles live in a pool made once, at the settings' capacity: making, moving, drawing
/// and losing particles asks for no memory. Its random numbers are its own, seeded by the
/// settings: the same settings and the same Update steps (as a replay gives) make the same
/// particles and the same frames, on a given build of a game.
///
/// Drawing goes through the renderer as its other draws do: through its camera (particles are
/// in world units), clips, viewport and target; in the settings' blend mode, the renderer's
/// mode put back after. Particles wholly outside the view are left out of the batch, and an
/// emitter with none in view sends nothing to SDL.
///
/// Settings that make no sense (a negative rate, a range that is no finite number, a capacity
/// of 0) are corrected with one line saying what was corrected, "Emitter settings corrected:
/// rate -5 to 0", and the emitter goes on with the corrected ones.
#pragma once

#include "pinewhistle/graphics/particles/EmitterSettings.h"

#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_render.h>

#include <cstdint>
#include <vector>

namespace pinewhistle {

class Renderer;
struct TextureRegion;

class ParticleEmitter {
public:
    /// The largest pool: about 19 MB of particles and their vertices.
    static constexpr int kMaxCapacity = 131072;

    /// An emitter at (0, 0), emitting, with no particles yet; settings corrected as said above.
    explicit ParticleEmitter(const EmitterSettings& settings = {});

    /// Replaces the settings (corrected as said above) for the particles made from now on; the
    /// live ones take the new colours, gravity, region and blend mode too, and keep the
    /// lifetime, speed, sizes and turn they were made with. A new capacity makes a new pool,
    /// keeping the oldest live particles that fit; a new space keeps each live particle where
    /// it is seen. The random numbers go on where they were (Reset starts them again from the
    /// seed).
    void SetSettings(const EmitterSettings& settings);
    /// The settings in use, after correction.
    const EmitterSettings& GetSettings() const;

    /// The world point particles are made about (and, in local space, carried with). A point
    /// that is not finite is refused in one line, "Emitter position not set: nan, 0 is not a
    /// finite point", and the position stays.
    void SetPosition(SDL_FPoint world);
    /// The world point particles are made about.
    SDL_FPoint GetPosition() const;

    /// Whether Update makes particles at the settings' rate: true at first. Bursts are made
    /// either way; the live particles live on.
    void SetEmitting(bool emitting);
    /// Whether Update makes particles at the rate.
    bool IsEmitting() const;

    /// Makes count particles now, as many as the pool has room for; answers how many were made
    /// (0 for a count of 0 or less).
    int Burst(int count);
    /// Advances every live particle by seconds (its velocity, pulled by gravity, moves it; its
    /// age grows; one past its lifetime is gone), then makes the particles the rate owes for
    /// them. Nothing for 0, less, or a time that is no finite number.
    void Update(float seconds);

    /// Draws the live particles as squares of their colour.
    void Draw(Renderer& renderer);
    /// Draws the live particles as the settings' region of picture (an Image or ImageHandle
    /// gives its TextureRegion), each tinted by its colour; a picture without a texture (the
    /// empty handle, a name unloaded) draws nothing.
    void Draw(Renderer& renderer, const TextureRegion& picture);

    /// Removes every particle and starts the random numbers again from the seed, and the rate's
    /// count from nothing: the emitter as just made with its settings, at its position.
    void Reset();

    /// How many particles are alive.
    int GetLiveCount() const;
    /// The most particles alive at once (the settings' capacity, corrected).
    int GetCapacity() const;

private:
    struct Particle {
        SDL_FPoint place;
        SDL_FPoint velocity;
        float age;
        float lifetime;
        float startSize;
        float endSize;
        float rotation;
        float spin;
    };

    void MakePool();
    void Make(int count);
    void Batch(Renderer& renderer, SDL_Texture* texture, SDL_FRect source, SDL_FPoint textureSize);

    EmitterSettings settings;
    SDL_FPoint position{0.0f, 0.0f};
    bool emitting = true;
    // The part of a particle the rate owes, carried from one Update to the next.
    float owed = 0.0f;
    std::uint64_t randomState = 0;
    // The live particles, in a vector reserved at the capacity and never grown past it.
    std::vector<Particle> particles;
    // Four corners per particle in view, rebuilt each draw, and the index pattern of the
    // whole pool, made once.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace pinewhistle
