// One textured quad of a text appended to the vertices and indices of one SDL_RenderGeometry
// call: the corners of target, the page's texels of source, all in the one colour.
#pragma once

#include <SDL3/SDL_render.h>

#include <vector>

namespace pinewhistle {

// pageSide is a power of two, so the texture coordinates are exact.
inline void AppendQuad(const SDL_FRect& target, const SDL_FRect& source, float pageSide,
                       const SDL_FColor& color, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices)
{
    const float right = target.x + target.w;
    const float bottom = target.y + target.h;
    const float u0 = source.x / pageSide;
    const float v0 = source.y / pageSide;
    const float u1 = (source.x + source.w) / pageSide;
    const float v1 = (source.y + source.h) / pageSide;
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{target.x, target.y}, color, {u0, v0}});
    vertices.push_back({{right, target.y}, color, {u1, v0}});
    vertices.push_back({{right, bottom}, color, {u1, v1}});
    vertices.push_back({{target.x, bottom}, color, {u0, v1}});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace pinewhistle
