// A game with particles run by the kit: a fire of a picture in additive blending and a plume of
// squares in alpha blending, seen through a turned, zoomed camera, give the same frame on every
// run, byte for byte, which the golden keeps.
#include "PictureBytes.h"
#include "testing/ProbeScene.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/graphics/particles/ParticleEmitter.h>
#include <pinewhistle/testing/GoldenFrame.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pinewhistle;

namespace {

// Angles run clockwise from the right with y pointing down, so 250 to 290 is a fan of 40 degrees
// around straight up. The seed is fixed: another one, or any changed number here, makes another
// frame and needs a new golden.
EmitterSettings Fire()
{
    EmitterSettings settings;
    settings.rate = 120.0f;
    settings.lifetime = {0.4f, 0.9f};
    settings.area = {6.0f, 2.0f};
    settings.direction = {250.0f, 290.0f};
    settings.speed = {30.0f, 70.0f};
    settings.startSize = {10.0f, 14.0f};
    settings.endSize = {2.0f, 4.0f};
    settings.startColor = {255, 180, 60, 255};
    settings.endColor = {200, 40, 20, 0};
    settings.spin = {-120.0f, 120.0f};
    settings.blend = BlendMode::Additive;
    settings.seed = 7;
    return settings;
}

// Particles leave in all directions and drift up and to the right under a negative y pull. In
// local space the plume travels with its emitter, which the scene moves in each update.
EmitterSettings Plume()
{
    EmitterSettings settings;
    settings.rate = 40.0f;
    settings.lifetime = {1.0f, 1.5f};
    settings.direction = {0.0f, 360.0f};
    settings.speed = {5.0f, 25.0f};
    settings.gravity = {12.0f, -20.0f};
    settings.startSize = {3.0f, 5.0f};
    settings.endSize = {8.0f, 12.0f};
    settings.startColor = {120, 120, 130, 200};
    settings.endColor = {60, 60, 70, 0};
    settings.space = ParticleSpace::Local;
    settings.seed = 11;
    return settings;
}

class ParticleScene : public Scene {
public:
    ParticleScene()
    {
        // Uses EXPECT, as gtest's fatal assertions return from the function and cannot be used in
        // a constructor.
        const std::string png = EncodedPng(8, 8, PatternPixels(8, 8, 9));
        EXPECT_TRUE(Engine::GetImages().LoadFromMemory("spark", AsBytes(png)));
        fire.SetPosition({0.0f, 20.0f});
        // The middle of the 160 by 120 window, so the zoom and the turn are about its centre.
        camera.SetOrigin({80.0f, 60.0f});
        camera.SetZoom(1.5f);
        camera.SetRotation(10.0f);
    }
    void Update(float dt) override
    {
        fire.Update(dt);
        // Moved before its particles are updated, by 20 units a second times dt, so the path
        // depends on the step times alone and is the same on every run.
        plume.SetPosition({plume.GetPosition().x + 20.0f * dt, -10.0f});
        plume.Update(dt);
    }
    void Render(Renderer& renderer, TextRenderer& /*text*/) override
    {
        // Drawn before the camera is set, so it fills the window in screen coordinates and is
        // neither turned nor zoomed.
        renderer.DrawRect(0, 0, 160, 120, {20, 24, 40, 255});
        renderer.SetCamera(camera);
        // The plume goes under the fire. Additive blending adds to what is there, so the other
        // order would give another picture.
        plume.Draw(renderer);
        fire.Draw(renderer, Engine::GetImages().Get("spark"));
        renderer.ClearCamera();
    }

private:
    Camera2D camera;
    ParticleEmitter fire{Fire()};
    ParticleEmitter plume{Plume()};
};

TEST(ParticleFrame, AGameWithParticlesGivesTheSameFrameOnEveryRun)
{
    EngineSettings settings = ProbeSettings(160, 120);
    // The scene is made by a function rather than here, because its constructor loads into the
    // engine's images and needs the engine running.
    settings.firstScene = [] { return std::make_unique<ParticleScene>(); };
    HeadlessGame game;
    ASSERT_TRUE(game.Start(settings));
    game.Step(16, 45);
    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    // The macro has to be a string literal, which the compiler joins to the file name.
    const FrameComparison compared =
        GoldenFrame::Compare(frame, PINEWHISTLE_PARTICLE_GOLDENS "/fire-and-plume.png");
    EXPECT_TRUE(compared.matches) << compared.message;
}

} // namespace
