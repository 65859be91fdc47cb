// TextureState: the tracked pages in one small list, searched from the one found last: a frame
// draws from a few pages, most often many draws in a row from one.
#include "graphics/TextureState.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pinewhistle::TextureState {

namespace {

struct Kept {
    SDL_Texture* texture = nullptr;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // False after triangles were drawn from the texture: all is set again at the next Set.
    bool settled = true;
};

// For the whole program, as SDL's textures are: each belongs to one renderer, drawn on the
// thread that made it, and a texture's address is unique while it lives.
std::vector<Kept> tracked;
std::size_t foundLast = 0;

Kept* Find(SDL_Texture* texture)
{
    if (foundLast < tracked.size() && tracked[foundLast].texture == texture) {
        return &tracked[foundLast];
    }

    const auto found = std::find_if(tracked.begin(), tracked.end(), [texture](const Kept& kept) {
        return kept.texture == texture;
    });
    if (found == tracked.end()) {
        return nullptr;
    }
    foundLast = static_cast<std::size_t>(found - tracked.begin());
    return &*found;
}

void BlendUntracked(SDL_Texture* texture, SDL_BlendMode blend)
{
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(texture, &current) && current != blend) {
        SDL_SetTextureBlendMode(texture, blend);
    }
}

void BlendKept(Kept& kept, SDL_BlendMode blend)
{
    if (kept.blend != blend && SDL_SetTextureBlendMode(kept.texture, blend)) {
        kept.blend = blend;
    }
}

void ColorKept(Kept& kept, Uint8 r, Uint8 g, Uint8 b)
{
    if ((kept.r != r || kept.g != g || kept.b != b) &&
        SDL_SetTextureColorMod(kept.texture, r, g, b)) {
        kept.r = r;
        kept.g = g;
        kept.b = b;
    }
}

} // namespace

void Track(SDL_Texture* texture)
{
    Forget(texture);
    Kept kept;
    kept.texture = texture;
    // A texture whose state cannot be read stays untracked: set as asked.
    if (SDL_GetTextureColorMod(texture, &kept.r, &kept.g, &kept.b) &&
        SDL_GetTextureAlphaMod(texture, &kept.a) && SDL_GetTextureBlendMode(texture, &kept.blend)) {
        tracked.push_back(kept);
    }
}

void DrawnAsTriangles(SDL_Texture* texture)
{
    if (Kept* kept = Find(texture)) {
        kept->settled = false;
    }
}

void Forget(SDL_Texture* texture)
{
    if (Kept* kept = Find(texture)) {
        *kept = tracked.back();
        tracked.pop_back();
    }
}

void Set(SDL_Texture* texture, SDL_Color tint, SDL_BlendMode blend)
{
    Kept* kept = Find(texture);
    if (kept == nullptr || !kept->settled) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        BlendUntracked(texture, blend);
        if (kept != nullptr) {
            Track(texture);
        }
        return;
    }
    ColorKept(*kept, tint.r, tint.g, tint.b);
    if (kept->a != tint.a && SDL_SetTextureAlphaMod(texture, tint.a)) {
        kept->a = tint.a;
    }
    BlendKept(*kept, blend);
}

void SetColor(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b)
{
    if (Kept* kept = Find(texture)) {
        ColorKept(*kept, r, g, b);
        return;
    }
    SDL_SetTextureColorMod(texture, r, g, b);
}

void SetBlend(SDL_Texture* texture, SDL_BlendMode blend)
{
    if (Kept* kept = Find(texture)) {
        BlendKept(*kept, blend);
        return;
    }
    BlendUntracked(texture, blend);
}

} // namespace pinewhistle::TextureState
