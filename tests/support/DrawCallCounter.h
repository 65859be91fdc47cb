// Counts the draws that reach SDL: the test executable defines SDL_RenderGeometry,
// SDL_RenderTexture and SDL_RenderTextureRotated itself, counting and forwarding to SDL, so that
// a test sees how many calls a draw made, and that one culled made none.
#pragma once

class DrawCallCounter {
public:
    // SDL_RenderGeometry calls so far.
    static int Geometry();
    // SDL_RenderTexture and SDL_RenderTextureRotated calls so far.
    static int Textures();
};
