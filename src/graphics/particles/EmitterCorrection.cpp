// EmitterCorrection: each field checked against its bounds, the corrections gathered into one
// line.
#include "graphics/particles/EmitterCorrection.h"

#include "pinewhistle/graphics/particles/ParticleEmitter.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace pinewhistle {

namespace {

// A millisecond: a particle's age is divided by its lifetime.
constexpr float kShortestLifetime = 0.001f;
// Wider than any view a camera can zoom out to: a larger particle could only overflow a draw.
constexpr float kLargestSize = 65536.0f;

std::string Number(float value)
{
    char text[32];
    SDL_snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

class Corrections {
public:
    // value within [low, high]; one that is not a finite number replaced by fallback.
    void Number(const char* name, float& value, float fallback, float low, float high)
    {
        const float kept = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
        Note(name, value, kept);
        value = kept;
    }
    void Range(const char* name, ParticleRange& range, ParticleRange fallback, float low,
               float high)
    {
        std::string min = name;
        min.append(".min");
        std::string max = name;
        max.append(".max");
        Number(min.c_str(), range.min, fallback.min, low, high);
        Number(max.c_str(), range.max, fallback.max, low, high);
    }
    void Count(const char* name, int& value, int low, int high)
    {
        const int kept = std::clamp(value, low, high);
        if (kept != value) {
            Add(name, std::to_string(value), std::to_string(kept));
        }
        value = kept;
    }
    void Say() const
    {
        if (!said.empty()) {
            SDL_Log("Emitter settings corrected: %s", said.c_str());
        }
    }

private:
    void Note(const char* name, float was, float now)
    {
        // Bit for bit: a NaN is never equal to itself.
        if (!(was == now)) {
            Add(name, pinewhistle::Number(was), pinewhistle::Number(now));
        }
    }
    void Add(const char* name, const std::string& was, const std::string& now)
    {
        said.append(said.empty() ? "" : ", ").append(name).append(" ").append(was);
        said.append(" to ").append(now);
    }

    std::string said;
};

} // namespace

EmitterSettings Corrected(const EmitterSettings& settings)
{
    const EmitterSettings defaults;
    constexpr float kAny = 3.0e38f;
    EmitterSettings kept = settings;
    Corrections corrections;
    corrections.Count("capacity", kept.capacity, 1, ParticleEmitter::kMaxCapacity);
    corrections.Number("rate", kept.rate, 0.0f, 0.0f, kAny);
    corrections.Range("lifetime", kept.lifetime, defaults.lifetime, kShortestLifetime, kAny);
    corrections.Number("area.x", kept.area.x, 0.0f, -kAny, kAny);
    corrections.Number("area.y", kept.area.y, 0.0f, -kAny, kAny);
    corrections.Range("direction", kept.direction, defaults.direction, -kAny, kAny);
    corrections.Range("speed", kept.speed, defaults.speed, -kAny, kAny);
    corrections.Number("gravity.x", kept.gravity.x, 0.0f, -kAny, kAny);
    corrections.Number("gravity.y", kept.gravity.y, 0.0f, -kAny, kAny);
    corrections.Range("startSize", kept.startSize, defaults.startSize, 0.0f, kLargestSize);
    corrections.Range("endSize", kept.endSize, defaults.endSize, 0.0f, kLargestSize);
    corrections.Range("rotation", kept.rotation, defaults.rotation, -kAny, kAny);
    corrections.Range("spin", kept.spin, defaults.spin, -kAny, kAny);
    corrections.Say();
    return kept;
}

} // namespace pinewhistle
