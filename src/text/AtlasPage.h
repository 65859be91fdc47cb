// One page of a glyph atlas, on the page type pictures are packed on too (AtlasTexture): white
// pixels whose alpha is a glyph's coverage, packed on shelves. A copy of the coverage is kept in
// memory so that a full page can grow into a larger texture, and a page whose device was reset or
// lost can be filled again, without rasterising its glyphs again; what glyphs add is uploaded in
// one rectangle. Only the boxes written are ever uploaded or drawn:
// the rest of the texture keeps whatever a new texture holds on the renderer.
#pragma once

#include "graphics/atlas/AtlasTexture.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pinewhistle {

class AtlasPage {
public:
    // An empty page of side x side pixels, side a power of two (so that texture coordinates,
    // pixel / side, are exact). Null, with SDL's error set, when the texture cannot
    // be made.
    static std::unique_ptr<AtlasPage> Create(SDL_Renderer* renderer, int side);
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // The bytes a page of that side holds: its texture's pixels and their coverage copy.
    static std::size_t BytesForSide(int side);

    // Room for a width x height box, kept one pixel apart from its neighbours; empty when the
    // page is full for it.
    std::optional<SDL_Point> Place(int width, int height);
    // Copies the coverage rows (stride width) to the box at corner; they reach the texture with
    // the next Upload.
    void Write(SDL_Point corner, int width, int height, const unsigned char* coverage);
    // Sends what Write added since the last Upload to the texture. False with SDL's error set.
    [[nodiscard]] bool Upload();
    // Moves the page into a texture of side newSide (a larger power of two), its glyphs where
    // they were. False, the page unchanged, with SDL's error set when the texture cannot be made.
    [[nodiscard]] bool Grow(SDL_Renderer* renderer, int newSide);

    // Fills the texture again from the coverage copy, after the budget made it anew. False with
    // SDL's error set.
    [[nodiscard]] bool Refill();

    // For the renderer's destruction, which has already destroyed the texture.
    void ForgetTexture() { texture.ForgetTexture(); }

    // The page the budget counts.
    AtlasTexture& Backing() { return texture; }
    const AtlasTexture& Backing() const { return texture; }

    SDL_Texture* Texture() const { return texture.Texture(); }
    int Side() const { return texture.Width(); }
    std::size_t Bytes() const { return BytesForSide(Side()); }

private:
    explicit AtlasPage(int pageSide);
    bool UploadRect(const SDL_Rect& rect);
    bool UploadShelves(int width);

    // Nearest: glyphs are drawn texel for pixel, and a filtering renderer must not mix in their
    // neighbours.
    AtlasTexture texture;
    std::vector<unsigned char> coverage;
    // The part that Write has changed since the last Upload; empty when w is 0.
    SDL_Rect dirty{0, 0, 0, 0};
};

} // namespace pinewhistle
