// ParticleEmitter: a pool of plain particles, made from a seeded splitmix64 stream of numbers,
// moved in steps (velocity pulled by gravity, then position moved by velocity), and drawn as
// one indexed batch of quads, two triangles each, through Renderer::DrawGeometry.
#include "pinewhistle/graphics/particles/ParticleEmitter.h"

#include "graphics/particles/EmitterCorrection.h"
#include "graphics/particles/UnitTurn.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/TextureRegion.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace pinewhistle {

namespace {

// The next of splitmix64's numbers as a float in [0, 1): its top 24 bits, so that every float
// made is exact and the stream is the same on every system.
float NextUnit(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

// A value of the range; weighed from both ends, so that a range as wide as floats go cannot
// overflow.
float Drawn(const ParticleRange& range, std::uint64_t& state)
{
    const float share = NextUnit(state);
    return range.min * (1.0f - share) + range.max * share;
}

float Between(float from, float to, float share)
{
    return from + (to - from) * share;
}

SDL_FColor ColourAt(SDL_Color from, SDL_Color to, float share)
{
    constexpr float kUnit = 1.0f / 255.0f;
    return {Between(from.r, to.r, share) * kUnit, Between(from.g, to.g, share) * kUnit,
            Between(from.b, to.b, share) * kUnit, Between(from.a, to.a, share) * kUnit};
}

} // namespace

ParticleEmitter::ParticleEmitter(const EmitterSettings& wanted)
    : settings(Corrected(wanted)), randomState(settings.seed)
{
    MakePool();
}

void ParticleEmitter::SetSettings(const EmitterSettings& wanted)
{
    const EmitterSettings corrected = Corrected(wanted);
    if (corrected.space != settings.space) {
        // Each live particle stays where it is seen: its place becomes relative, or absolute.
        const float sign = corrected.space == ParticleSpace::Local ? -1.0f : 1.0f;
        for (Particle& particle : particles) {
            particle.place = {particle.place.x + sign * position.x,
                              particle.place.y + sign * position.y};
        }
    }
    const bool newPool = corrected.capacity != settings.capacity;
    settings = corrected;
    if (newPool) {
        MakePool();
    }
}

const EmitterSettings& ParticleEmitter::GetSettings() const
{
    return settings;
}

// The pool, the corners' room and the index pattern, at the capacity: the only memory asked for.
void ParticleEmitter::MakePool()
{
    const auto capacity = static_cast<std::size_t>(settings.capacity);
    std::vector<Particle> kept;
    kept.reserve(capacity);
    kept.insert(kept.end(), particles.begin(),
                particles.begin() +
                    static_cast<std::ptrdiff_t>(std::min(capacity, particles.size())));
    particles.swap(kept);
    vertices.assign(capacity * 4, SDL_Vertex{});
    indices.resize(capacity * 6);
    for (std::size_t quad = 0; quad < capacity; ++quad) {
        const int first = static_cast<int>(quad * 4);
        const int corners[] = {first, first + 1, first + 2, first, first + 2, first + 3};
        std::copy(std::begin(corners), std::end(corners),
                  indices.begin() + static_cast<std::ptrdiff_t>(quad * 6));
    }
}

void ParticleEmitter::SetPosition(SDL_FPoint world)
{
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) {
        SDL_Log("Emitter position not set: %g, %g is not a finite point",
                static_cast<double>(world.x), static_cast<double>(world.y));
        return;
    }
    position = world;
}

SDL_FPoint ParticleEmitter::GetPosition() const
{
    return position;
}

void ParticleEmitter::SetEmitting(bool on)
{
    emitting = on;
}

bool ParticleEmitter::IsEmitting() const
{
    return emitting;
}

int ParticleEmitter::Burst(int count)
{
    const int before = GetLiveCount();
    Make(count);
    return GetLiveCount() - before;
}

// Each value is drawn in a statement of its own: the order of a call's arguments is not fixed,
// and the stream must be read in the same order on every compiler.
void ParticleEmitter::Make(int count)
{
    const int room = settings.capacity - GetLiveCount();
    const ParticleRange across{-settings.area.x, settings.area.x};
    const ParticleRange down{-settings.area.y, settings.area.y};
    const SDL_FPoint from =
        settings.space == ParticleSpace::World ? position : SDL_FPoint{0.0f, 0.0f};
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle particle{};
        const float x = Drawn(across, randomState);
        const float y = Drawn(down, randomState);
        particle.place = {from.x + x, from.y + y};
        const SDL_FPoint heading = UnitTurn(Drawn(settings.direction, randomState));
        const float speed = Drawn(settings.speed, randomState);
        particle.velocity = {speed * heading.x, speed * heading.y};
        particle.lifetime = Drawn(settings.lifetime, randomState);
        particle.startSize = Drawn(settings.startSize, randomState);
        particle.endSize = Drawn(settings.endSize, randomState);
        particle.rotation = Drawn(settings.rotation, randomState);
        particle.spin = Drawn(settings.spin, randomState);
        particles.push_back(particle);
    }
}

void ParticleEmitter::Update(float seconds)
{
    if (!std::isfinite(seconds) || !(seconds > 0.0f)) {
        return;
    }
    const SDL_FPoint pull{settings.gravity.x * seconds, settings.gravity.y * seconds};
    // The living are moved up over the dead, in the order they were made: the oldest drawn first.
    std::size_t living = 0;
    for (const Particle& old : particles) {
        Particle particle = old;
        particle.age += seconds;
        if (!(particle.age < particle.lifetime)) {
            continue;
        }
        particle.velocity = {particle.velocity.x + pull.x, particle.velocity.y + pull.y};
        particle.place = {particle.place.x + particle.velocity.x * seconds,
                          particle.place.y + particle.velocity.y * seconds};
        particles[living++] = particle;
    }
    particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(living), particles.end());
    if (!emitting || !(settings.rate > 0.0f)) {
        return;
    }
    // In double: a rate of millions over a long frame stays exact enough, and is cut to the pool.
    const double due = static_cast<double>(owed) + static_cast<double>(settings.rate) * seconds;
    const double whole = std::floor(due);
    owed = static_cast<float>(due - whole);
    Make(static_cast<int>(std::min(whole, static_cast<double>(settings.capacity))));
}

void ParticleEmitter::Draw(Renderer& renderer)
{
    Batch(renderer, nullptr, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f});
}

void ParticleEmitter::Draw(Renderer& renderer, const TextureRegion& picture)
{
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    SDL_Rect region = whole;
    if (settings.region && !SDL_GetRectIntersection(&*settings.region, &whole, &region)) {
        return;
    }
    SDL_FPoint textureSize{};
    if (picture.texture == nullptr || region.w <= 0 || region.h <= 0 ||
        !SDL_GetTextureSize(picture.texture, &textureSize.x, &textureSize.y)) {
        return;
    }
    const SDL_FRect source{picture.corner.x + static_cast<float>(region.x),
                           picture.corner.y + static_cast<float>(region.y),
                           static_cast<float>(region.w), static_cast<float>(region.h)};
    Batch(renderer, picture.texture, source, textureSize);
}

// The quads of the particles in view, then one draw of them in the settings' blend mode.
void ParticleEmitter::Batch(Renderer& renderer, SDL_Texture* texture, SDL_FRect source,
                            SDL_FPoint textureSize)
{
    if (particles.empty()) {
        return;
    }
    const SDL_FRect view = renderer.GetVisibleArea();
    const float aspect = source.h / source.w;
    const float left = source.x / textureSize.x;
    const float top = source.y / textureSize.y;
    const float right = (source.x + source.w) / textureSize.x;
    const float bottom = (source.y + source.h) / textureSize.y;
    const SDL_FPoint carried =
        settings.space == ParticleSpace::Local ? position : SDL_FPoint{0.0f, 0.0f};
    std::size_t quads = 0;
    for (const Particle& particle : particles) {
        const float life = std::min(particle.age / particle.lifetime, 1.0f);
        const float width = Between(particle.startSize, particle.endSize, life);
        const float height = width * aspect;
        const SDL_FPoint centre{particle.place.x + carried.x, particle.place.y + carried.y};
        // Half the width and height together reach past every corner, however it is turned;
        // written so that a place of no number is left out too.
        const float reach = (width + height) * 0.5f;
        const bool inView = centre.x + reach >= view.x && centre.x - reach <= view.x + view.w &&
                            centre.y + reach >= view.y && centre.y - reach <= view.y + view.h;
        if (!inView) {
            continue;
        }
        const SDL_FPoint turn = UnitTurn(particle.rotation + particle.spin * particle.age);
        // Half the quad along its turned width, and along its turned height.
        const SDL_FPoint along{width * 0.5f * turn.x, width * 0.5f * turn.y};
        const SDL_FPoint up{-height * 0.5f * turn.y, height * 0.5f * turn.x};
        const SDL_FColor colour = ColourAt(settings.startColor, settings.endColor, life);
        SDL_Vertex* corner = &vertices[quads * 4];
        corner[0] = {{centre.x - along.x - up.x, centre.y - along.y - up.y}, colour, {left, top}};
        corner[1] = {{centre.x + along.x - up.x, centre.y + along.y - up.y}, colour, {right, top}};
        corner[2] = {
            {centre.x + along.x + up.x, centre.y + along.y + up.y}, colour, {right, bottom}};
        corner[3] = {
            {centre.x - along.x + up.x, centre.y - along.y + up.y}, colour, {left, bottom}};
        ++quads;
    }
    if (quads == 0) {
        return;
    }
    const BlendMode before = renderer.GetBlendMode();
    renderer.SetBlendMode(settings.blend);
    renderer.DrawGeometry(texture, std::span<const SDL_Vertex>(vertices.data(), quads * 4),
                          std::span<const int>(indices.data(), quads * 6));
    renderer.SetBlendMode(before);
}

void ParticleEmitter::Reset()
{
    particles.clear();
    owed = 0.0f;
    randomState = settings.seed;
}

int ParticleEmitter::GetLiveCount() const
{
    return static_cast<int>(particles.size());
}

int ParticleEmitter::GetCapacity() const
{
    return settings.capacity;
}

} // namespace pinewhistle
