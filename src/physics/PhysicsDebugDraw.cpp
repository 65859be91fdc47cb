// PhysicsDebugDraw: Box2D's drawing calls as the renderer's lines and circle outlines.
#include "physics/PhysicsDebugDraw.h"

#include "pinewhistle/graphics/Renderer.h"

#include <algorithm>

namespace pinewhistle {

namespace {

constexpr float kLineWidth = 1.0f;

SDL_Color ToColor(const b2Color& color)
{
    // The clamp comes first, as casting a float outside the range of Uint8 is undefined. Adding
    // 0.5 turns truncation into rounding: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to
    // 255.
    const auto channel = [](float c) {
        return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

} // namespace

PhysicsDebugDraw::PhysicsDebugDraw(Renderer& target, float pixelsPerMetre)
    : renderer(target), scale(pixelsPerMetre)
{
    // Box2D asks only for what is flagged here, so bounding boxes and centres of mass are not
    // drawn.
    SetFlags(e_shapeBit | e_jointBit);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    // The modulo closes the outline: with 4 vertices, i = 3 joins vertex 3 to vertex 0.
    for (int32 i = 0; i < vertexCount; ++i) {
        DrawSegment(vertices[i], vertices[(i + 1) % vertexCount], color);
    }
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                        const b2Color& color)
{
    DrawPolygon(vertices, vertexCount, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    renderer.DrawCircleOutline({center.x * scale, center.y * scale}, radius * scale, ToColor(color),
                               kLineWidth);
}

// The axis shows how the circle is turned.
void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                       const b2Color& color)
{
    DrawCircle(center, radius, color);
    // The axis has length 1, so this line runs from the centre to the rim.
    DrawSegment(center, center + radius * axis, color);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    renderer.DrawLine({p1.x * scale, p1.y * scale}, {p2.x * scale, p2.y * scale}, kLineWidth,
                      ToColor(color));
}

// Body frames are not drawn: the shapes show where each body is.
void PhysicsDebugDraw::DrawTransform(const b2Transform&) {}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
    // Unlike the position, size is taken as a diameter in pixels and not scaled: size 5 gives a
    // radius of 2.5 at any scale.
    renderer.DrawCircle({p.x * scale, p.y * scale}, 0.5f * size, ToColor(color));
}

} // namespace pinewhistle
