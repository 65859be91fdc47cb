// World: the scrolling example's world, five windows wide and nearly three high: rolling ground
// with fir trees, floating islands and gems to find, laid out from a seed and drawn in world
// units through whatever camera the renderer has (the main view's or the minimap's).
#pragma once

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageHandle.h>
#include <pinewhistle/graphics/images/SpriteAnimation.h>

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <vector>

class World {
public:
    static constexpr SDL_FRect kBounds{0.0f, 0.0f, 4000.0f, 1600.0f};

    // What a draw shows: everything, or the plain shapes a minimap has room for.
    enum class Detail { Full, Map };

    explicit World(std::uint32_t seed);
    void Update(float dt);
    void Draw(pinewhistle::Renderer& renderer, const pinewhistle::ImageHandle& sheet,
              Detail detail) const;
    // Takes every gem within reach of point and answers how many it took.
    int TakeGemsNear(SDL_FPoint point, float reach);
    int GemCount() const;
    int GemsLeft() const;
    // The ground's height (the world's y of its surface) at x.
    static float GroundAt(float x);

private:
    struct Island {
        SDL_FPoint centre;
        float halfWidth;
    };
    struct Gem {
        SDL_FPoint at;
        bool taken;
    };
    void DrawGround(pinewhistle::Renderer& renderer) const;
    void DrawTrees(pinewhistle::Renderer& renderer, const pinewhistle::ImageHandle& sheet) const;
    void DrawIslands(pinewhistle::Renderer& renderer) const;
    void DrawGems(pinewhistle::Renderer& renderer, const pinewhistle::ImageHandle& sheet,
                  Detail detail) const;

    std::vector<Island> islands;
    std::vector<Gem> gems;
    std::vector<float> trees;
    pinewhistle::SpriteAnimation glint;
};
