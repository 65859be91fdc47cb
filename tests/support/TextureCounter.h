// Counts the SDL textures that the code under test creates and destroys. The test executable
// defines SDL_CreateTexture and SDL_DestroyTexture itself, counting and forwarding to SDL, so
// a texture left behind shows as a live one.
#pragma once

class TextureCounter {
public:
    static int Created();
    static int Live();
};
