// The one place the engine sets a texture's colour modulation, alpha modulation and blend mode.
// The engine's own pages (picture and glyph pages, shared by many pictures and texts) are
// tracked: what was last set on each is kept, and a draw that asks for the same sets nothing,
// which spares every draw from a page three SDL calls. A page is tracked from when its
// texture is made until it is destroyed or made again (a device reset, a larger page), so that a
// texture made later at the same address starts untracked. Any other texture is set as asked,
// its blend mode only where it differs (setting a surface's blend mode again makes SDL's
// software renderer rebuild its blit).
#pragma once

#include <SDL3/SDL.h>

namespace pinewhistle::TextureState {

// Starts keeping texture's state, read from SDL now.
void Track(SDL_Texture* texture);
// Stops keeping it: before the texture is destroyed, or once its renderer has destroyed it.
void Forget(SDL_Texture* texture);
// After SDL_RenderGeometry from texture: SDL 3.2's software renderer draws triangles that make
// rectangles as copies, setting the texture's modulation for them and putting it back itself,
// and a rectangle drawn from the texture next comes out as the engine's draws always made it
// only when its modulation is set again (the world example's golden frames show it). The next
// Set sets all of it.
void DrawnAsTriangles(SDL_Texture* texture);

// Colour and alpha modulation from tint, and the blend mode.
void Set(SDL_Texture* texture, SDL_Color tint, SDL_BlendMode blend);
// The colour modulation alone (the alpha modulation stays).
void SetColor(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b);
// The blend mode alone.
void SetBlend(SDL_Texture* texture, SDL_BlendMode blend);

} // namespace pinewhistle::TextureState
