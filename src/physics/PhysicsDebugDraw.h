// Box2D's debug draw through the engine's renderer: each shape Box2D hands over is outlined
// (solid ones too) in pixels, in Box2D's colour for its body.
#pragma once

#include <box2d/b2_draw.h>

namespace pinewhistle {

class Renderer;

class PhysicsDebugDraw : public b2Draw {
public:
    PhysicsDebugDraw(Renderer& renderer, float pixelsPerMetre);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    Renderer& renderer;
    float scale;
};

} // namespace pinewhistle
