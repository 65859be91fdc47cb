// ParticleQuads: four corners and two triangles per centre, built the plain way.
#include "ParticleQuads.h"

#include <vector>

// Gathers four vertices and six indices for each centre, then draws all the quads in one call, in
// the order of the centres.
void DrawRawQuads(SDL_Renderer* renderer, std::span<const SDL_FPoint> centres, SDL_FPoint size,
                  SDL_FColor colour, SDL_Texture* texture, SDL_BlendMode mode)
{
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const SDL_FPoint& c : centres) {
        // Taken before this quad's corners go in: the second centre gets 4, and so triangles 4, 5,
        // 6 and 4, 6, 7.
        const int first = static_cast<int>(vertices.size());
        const float l = c.x - size.x / 2;
        const float r = c.x + size.x / 2;
        const float t = c.y - size.y / 2;
        const float b = c.y + size.y / 2;
        vertices.push_back({{l, t}, colour, {0, 0}});
        vertices.push_back({{r, t}, colour, {1, 0}});
        vertices.push_back({{r, b}, colour, {1, 1}});
        vertices.push_back({{l, b}, colour, {0, 1}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // SDL_RenderGeometry blends by the texture's mode when there is one, otherwise by the
    // renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer, mode);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}
