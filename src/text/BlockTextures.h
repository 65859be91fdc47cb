// The textures of kept text blocks on one renderer: a block small enough is drawn from a texture
// of its own, one copy instead of a quad per glyph. Its texels are white, their alpha the block's
// coverage, and a draw sets the block's colour as the texture's colour and alpha modulation, as
// the atlas pages' vertices do. At most kLimitBytes are held (less when the atlases' own memory
// limit is lower), least recently used released first.
#pragma once

#include "text/TextRasterizer.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace pinewhistle {

class BlockTextures {
public:
    // The most the textures of one renderer's blocks hold, and the largest block given one:
    // larger blocks, and those past the limit, draw from their vertices.
    static constexpr std::size_t kLimitBytes = std::size_t{16} << 20;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 18;

    BlockTextures() = default;
    ~BlockTextures();
    BlockTextures(const BlockTextures&) = delete;
    BlockTextures& operator=(const BlockTextures&) = delete;

    // A texture of the coverage's alpha (stride width), released first when it would pass the
    // limit; 0 when the block is too large or the texture cannot be made or filled.
    std::uint64_t Add(SDL_Renderer* renderer, const TextBitmap& coverage);
    // The texture named, the most recently used from now on; null once it has been released.
    SDL_Texture* Use(std::uint64_t id);
    // Destroys the texture named, if it is still held (nothing for 0).
    void Release(std::uint64_t id);
    // Holds at most bytes from now on (never more than kLimitBytes), releasing at once.
    void SetLimit(std::size_t bytes);
    // Destroys every texture (the device lost their pixels).
    void Clear();
    // For the renderer's destruction, which has already destroyed every texture.
    void ForgetTextures();

private:
    struct Entry {
        SDL_Texture* texture;
        std::size_t bytes;
        std::uint64_t lastUse;
    };

    void ReleaseOldest();
    void Erase(std::unordered_map<std::uint64_t, Entry>::iterator entry);

    std::unordered_map<std::uint64_t, Entry> entries;
    std::size_t bytes = 0;
    std::size_t limit = kLimitBytes;
    std::uint64_t uses = 0;
};

} // namespace pinewhistle
