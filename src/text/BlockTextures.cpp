// BlockTextures: one static RGBA8888 texture per kept block, sampled nearest like the atlas
// pages, in a small table released oldest first.
#include "text/BlockTextures.h"

#include "graphics/TextureState.h"

#include <algorithm>
#include <atomic>

namespace pinewhistle {

namespace {

// Names are never reused, by any renderer: a block kept for one renderer finds nothing in
// another's table.
std::uint64_t NextId()
{
    // The increment comes before the return, so the first name is 1 and 0 stays free to mean no
    // texture. Being atomic, it gives distinct names even to tables used on different threads.
    static std::atomic<std::uint64_t> lastId{0};
    return ++lastId;
}

} // namespace

// Needs the renderer still alive, or ForgetTextures called first: destroying a renderer destroys
// its textures, and Clear would destroy them again.
BlockTextures::~BlockTextures()
{
    Clear();
}

std::uint64_t BlockTextures::Add(SDL_Renderer* renderer, const TextBitmap& coverage)
{
    const std::int64_t pixels = std::int64_t{coverage.width} * coverage.height;
    const auto size = static_cast<std::size_t>(pixels) * sizeof(Uint32);
    // kMaxPixels admits a 512 by 512 block, 1 MiB of texels. Refusing a size above the limit also
    // ensures that the loop below can make enough room.
    if (pixels <= 0 || pixels > kMaxPixels || size > limit) {
        return 0;
    }
    // Room is made before the texture is created, so textures released here stay released even if
    // the creation then fails.
    while (!entries.empty() && bytes + size > limit) {
        ReleaseOldest();
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                          coverage.width, coverage.height);
    if (texture == nullptr) {
        return 0;
    }
    if (!SDL_UpdateTexture(texture, nullptr, coverage.pixels.data(), coverage.width * 4)) {
        SDL_DestroyTexture(texture);
        return 0;
    }
    TextureState::SetBlend(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    const std::uint64_t id = NextId();
    entries.emplace(id, Entry{texture, size, ++uses});
    bytes += size;
    return id;
}

SDL_Texture* BlockTextures::Use(std::uint64_t id)
{
    const auto entry = entries.find(id);
    if (entry == entries.end()) {
        return nullptr;
    }
    // Each use takes a fresh number from the counter Add shares, so no two entries tie for oldest.
    entry->second.lastUse = ++uses;
    return entry->second.texture;
}

void BlockTextures::Release(std::uint64_t id)
{
    if (const auto entry = entries.find(id); entry != entries.end()) {
        Erase(entry);
    }
}

// A limit of 0 empties the table and makes Add refuse every block.
void BlockTextures::SetLimit(std::size_t newLimit)
{
    limit = std::min(newLimit, kLimitBytes);
    while (!entries.empty() && bytes > limit) {
        ReleaseOldest();
    }
}

// The use counter and the limit are kept. Names held by blocks simply find nothing from now on.
void BlockTextures::Clear()
{
    for (const auto& [id, entry] : entries) {
        SDL_DestroyTexture(entry.texture);
    }
    entries.clear();
    bytes = 0;
}

void BlockTextures::ForgetTextures()
{
    entries.clear();
    bytes = 0;
}

// Needs at least one entry, as both callers check, since Erase reads through the iterator.
void BlockTextures::ReleaseOldest()
{
    auto oldest = entries.begin();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (entry->second.lastUse < oldest->second.lastUse) {
            oldest = entry;
        }
    }
    Erase(oldest);
}

// The size is subtracted before the entry goes, keeping bytes equal to the sum over the entries.
void BlockTextures::Erase(std::unordered_map<std::uint64_t, Entry>::iterator entry)
{
    SDL_DestroyTexture(entry->second.texture);
    bytes -= entry->second.bytes;
    entries.erase(entry);
}

} // namespace pinewhistle
