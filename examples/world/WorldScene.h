// WorldScene: a bird flown through a world larger than the window, leaving a trail of puffs,
// with a burst of sparks for each gem it finds. The camera follows it with a dead zone and
// smoothing, stays inside the world, and shakes when a gem is found; two
// parallax layers move behind the world, a minimap sits in the corner, and a bar along the
// bottom with the count and the controls is drawn on top in screen pixels.
#pragma once

#include "Minimap.h"
#include "ParallaxLayer.h"
#include "World.h"

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/images/ImageHandle.h>
#include <pinewhistle/graphics/images/SpriteAnimation.h>
#include <pinewhistle/graphics/particles/ParticleEmitter.h>
#include <pinewhistle/scenes/Scene.h>

#include <SDL3/SDL_rect.h>

class WorldScene : public pinewhistle::Scene {
public:
    // The view: the game's logical size.
    static constexpr SDL_FPoint kView{800.0f, 600.0f};
    // Where the bird starts.
    static constexpr SDL_FPoint kStart{400.0f, 900.0f};

    // The layers and the minimap are made by the first scene's factory, on the renderer.
    WorldScene(pinewhistle::ImageHandle sheet, ParallaxLayer far, ParallaxLayer near,
               Minimap minimap);

    void Update(float dt) override;
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& text) override;

    const pinewhistle::Camera2D& GetCamera() const;
    SDL_FPoint GetPlayer() const;
    int GemsFound() const;

private:
    void Fly(float dt);
    void DrawBird(pinewhistle::Renderer& renderer) const;
    void DrawInterface(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& text) const;

    pinewhistle::ImageHandle sheet;
    ParallaxLayer farLayer;
    ParallaxLayer nearLayer;
    Minimap minimap;
    World world;
    pinewhistle::Camera2D camera;
    SDL_FPoint player = kStart;
    bool facingLeft = false;
    pinewhistle::SpriteAnimation wings;
    pinewhistle::ParticleEmitter trail;
    pinewhistle::ParticleEmitter sparks;
    int found = 0;
};
