// PlatformerScene: the level from the Tiled map, drawn through a camera that follows the runner;
// the runner moved against the map's solid tiles, a platform going to and fro over the pit and a
// crate under Box2D that it pushes (the map's solid tiles are the crate's ground too); dust
// where it lands; coins from the map's "pickups" layer taken by touching them; a fall into the
// pit starts the runner over.
#pragma once

#include "Crate.h"
#include "MovingPlatform.h"
#include "Runner.h"

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/particles/ParticleEmitter.h>
#include <pinewhistle/levels/MapCollision.h>
#include <pinewhistle/physics/PhysicsWorld.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/tiles/TileMap.h>
#include <pinewhistle/tiles/TileMapManager.h>
#include <pinewhistle/tiles/TileMapView.h>

#include <SDL3/SDL_rect.h>

#include <cstddef>
#include <memory>
#include <vector>

class PlatformerScene : public pinewhistle::Scene {
public:
    // The view: the game's logical size.
    static constexpr SDL_FPoint kView{320.0f, 180.0f};
    // Where the runner starts: its feet on the floor near the left wall.
    static constexpr SDL_FPoint kStart{40.0f, 160.0f};
    // Where the crate stands at first, and the platform's box at the near end of its way.
    static constexpr SDL_FPoint kCrateStart{200.0f, 160.0f};
    static constexpr SDL_FRect kPlatformStart{288.0f, 112.0f, 48.0f, 8.0f};

    // The registry holding the map "level", loaded; the scene keeps it, and so the map's tile
    // pictures, for as long as it lasts.
    explicit PlatformerScene(std::unique_ptr<pinewhistle::TileMapManager> maps);

    void Update(float dt) override;
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& text) override;

    const Runner& GetRunner() const { return runner; }
    const pinewhistle::Camera2D& GetCamera() const { return camera; }
    int CoinsTaken() const { return taken; }
    int CoinCount() const { return static_cast<int>(coins.size()); }
    int Landings() const { return landings; }
    SDL_FRect GetCrate() const { return crate.Box(world); }
    const SDL_FRect& GetPlatform() const { return platform.Box(); }

private:
    struct Coin {
        SDL_FRect box;
        bool taken = false;
    };
    void MovePlatform(float dt);
    void PushCrate(float dt);
    void TakeCoins();

    std::unique_ptr<pinewhistle::TileMapManager> maps;
    std::shared_ptr<const pinewhistle::TileMap> map;
    pinewhistle::TileMapView view;
    std::unique_ptr<pinewhistle::MapCollision> level;
    SDL_FRect bounds;
    std::vector<Coin> coins;
    pinewhistle::PhysicsWorld world;
    Crate crate;
    std::size_t crateShape = 0;
    MovingPlatform platform;
    std::size_t platformShape = 0;
    Runner runner{kStart};
    pinewhistle::ParticleEmitter dust;
    pinewhistle::Camera2D camera;
    double seconds = 0.0;
    int taken = 0;
    int landings = 0;
};
