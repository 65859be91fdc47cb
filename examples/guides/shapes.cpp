// shapes: every shape the renderer draws, filled and outlined, some see-through.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/scenes/Scene.h>

#include <array>
#include <memory>

namespace pw = pinewhistle;

// The scene keeps no state: Update does nothing, and Render issues the same draw calls at fixed
// coordinates each time, while main hands the engine a factory for it.
class ShapesScene : public pw::Scene {
public:
    void Update(float /*dt*/) override {}

    void Render(pw::Renderer& renderer, pw::TextRenderer& /*text*/) override
    {
        renderer.DrawRect(40, 40, 160, 120, {0, 160, 255, 255});
        // Must follow the blue square: the two overlap at x 120 to 200, y 100 to 160, where the
        // blue shows through.
        renderer.DrawRect(120, 100, 160, 120, {255, 80, 80, 160}); // blended by its alpha
        renderer.DrawRectOutline(320, 40, 160, 120, {255, 255, 255, 255}, 4);
        renderer.DrawLine({520, 40}, {760, 160}, 6.0f, {255, 200, 0, 255});
        renderer.DrawCircle({120, 360}, 80, {80, 220, 120, 255});
        renderer.DrawCircleOutline({320, 360}, 80, {255, 255, 255, 255}, 3.0f);
        renderer.DrawEllipse({560, 320}, 140, 60, {200, 120, 255, 255});
        renderer.DrawEllipseOutline({560, 320}, 160, 80, {255, 200, 0, 255}, 2.0f);
        renderer.DrawTriangle({60, 560}, {180, 460}, {300, 560}, {255, 140, 0, 255});
        // Corners run clockwise on screen from the top, each turning the same way; swapping two
        // would break the convexity DrawPolygon needs.
        const std::array<SDL_FPoint, 6> hexagon{
            {{560, 440}, {640, 480}, {640, 560}, {560, 590}, {480, 560}, {480, 480}}};
        renderer.DrawPolygon(hexagon, {0, 200, 200, 255}); // convex, or refused with false
    }
};

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle shapes";
    // No fonts or asset root are set, since the scene draws only shapes.
    settings.firstScene = [] { return std::make_unique<ShapesScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
