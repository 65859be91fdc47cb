// Arena: the split-screen example's shared world, seen from above: a meadow of checkered
// grass with ponds, rocks and fir trees, and gems the two players race for; a gem taken is
// laid again elsewhere. Drawn in world units through the camera of whichever view draws it.
#pragma once

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageHandle.h>
#include <pinewhistle/graphics/images/SpriteAnimation.h>

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <random>
#include <vector>

class Arena {
public:
    static constexpr SDL_FRect kBounds{0.0f, 0.0f, 2400.0f, 1800.0f};

    explicit Arena(std::uint32_t seed);
    void Update(float dt);
    void Draw(pinewhistle::Renderer& renderer, const pinewhistle::ImageHandle& sheet) const;
    // Takes every gem within reach of point, lays each again elsewhere, and answers how many it
    // took.
    int TakeGemsNear(SDL_FPoint point, float reach);

private:
    SDL_FPoint SomewhereOpen();

    std::mt19937 random;
    std::vector<SDL_FPoint> gems;
    std::vector<SDL_FRect> rocks;
    std::vector<SDL_FPoint> ponds;
    std::vector<SDL_FPoint> trees;
    pinewhistle::SpriteAnimation glint;
};
