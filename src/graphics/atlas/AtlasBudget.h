// The memory budget and the device watch of one SDL renderer's atlas pages, glyph pages and
// picture pages alike. Glyph pages can be given up and rebuilt on demand: they are kept in the
// order of their last use, and the least recently used are released until the limit holds.
// Picture pages are live assets: counted and reported beside, never released by the budget and
// never held against the limit. After a device reset or loss every page's texture is made again
// and its owner fills it from what it keeps (the glyphs' coverage copy, the pictures' pixels).
// Each step costs constant time, however many pages are held: making room costs time in
// proportion to the pages it releases, a restore in proportion to the pages. The budget belongs
// to the renderer: made on first use, kept in its properties, destroyed with it.
#pragma once

#include "graphics/atlas/AtlasTexture.h"
#include "graphics/atlas/DeviceLossWatch.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

class AtlasBudget {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

    // What holds pages: fills a page's texture again once the budget has made it anew after a
    // device reset or loss. False, with SDL's error set, when it cannot.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual bool Refill(AtlasTexture& page) = 0;
    };
    // What holds pages that can be given up: destroys a page the budget let go of, after the
    // budget has stopped counting it.
    class Releaser : public Owner {
    public:
        virtual void Release(AtlasTexture& page) = 0;
    };

    // The renderer's budget, made on first use; null (SDL's error set) when the renderer has no
    // properties to keep it in.
    static AtlasBudget* Of(SDL_Renderer* renderer);
    // The renderer's budget if it has one yet, else null.
    static AtlasBudget* Find(SDL_Renderer* renderer);

    ~AtlasBudget() = default;
    AtlasBudget(const AtlasBudget&) = delete;
    AtlasBudget& operator=(const AtlasBudget&) = delete;

    // Starts a draw: pages used from here until the next draw are in use and never released.
    // Every page is made and filled again first when the device was reset or lost.
    void BeginDraw()
    {
        ++drawCount;
        RestoreIfLost();
    }
    // Makes and fills every page again when the device was reset or lost since the last call.
    void RestoreIfLost()
    {
        if (deviceWatch.TakeLoss()) {
            ++losses;
            Restore();
        }
    }

    // Counts a new page that can be given up, of bytes (what its owner keeps beside the texture
    // included), in use.
    void Add(Releaser& owner, AtlasTexture& page, std::size_t bytes);
    // Counts a new page of live assets, never released.
    void AddLive(Owner& owner, AtlasTexture& page, std::size_t bytes);
    // Marks a counted page in use, the most recently used.
    void Use(const AtlasTexture& page);
    // Takes a counted page's new size after it grew.
    void Resized(const AtlasTexture& page, std::size_t bytes);
    // Stops counting a page its owner destroys on its own.
    void Remove(const AtlasTexture& page);

    // Releases least recently used pages not in use until extraBytes more of pages that can be
    // given up fit under the limit. False when they cannot.
    [[nodiscard]] bool MakeRoom(std::size_t extraBytes);
    // Sets the limit and releases pages at once until they fit; called between draws, when no
    // page is in use.
    void SetLimit(std::size_t bytes);

    std::size_t Limit() const { return limit; }
    // Pages that can be given up, and their bytes.
    std::size_t Pages() const { return order.size(); }
    std::size_t Bytes() const { return bytes; }
    // Pages of live assets, and their bytes.
    std::size_t LivePages() const { return live.size(); }
    std::size_t LiveBytes() const { return liveBytes; }
    // Changes whenever the budget releases a page, so that an owner can tell it happened.
    std::uint64_t Releases() const { return releases; }
    // Changes whenever the device was reset or lost.
    std::uint64_t Losses() const { return losses; }

    // One page of live assets, for a picture of what the atlases hold (the inspector's).
    struct PageView {
        SDL_Texture* texture;
        int width;
        int height;
        std::size_t bytes;
    };
    // Every page of live assets (the pictures'), in the order counted.
    std::vector<PageView> LivePageViews() const;

private:
    struct Entry {
        Owner* owner;
        // Null for a page of live assets.
        Releaser* releaser;
        AtlasTexture* page;
        std::size_t bytes;
        std::uint64_t lastUse;
    };
    using Order = std::list<Entry>;

    explicit AtlasBudget(SDL_Renderer* owner);
    static void SDLCALL DestroyWithRenderer(void* userdata, void* value);

    void Insert(Order& into, const Entry& entry);
    void Forget(Order::iterator entry);
    void Release(Order::iterator entry);
    void Restore();

    SDL_Renderer* renderer;
    DeviceLossWatch deviceWatch;
    std::size_t limit = kDefaultLimit;
    std::size_t bytes = 0;
    std::size_t liveBytes = 0;
    std::uint64_t releases = 0;
    std::uint64_t losses = 0;
    // Counts the draws; a page whose last use is the current one is in use.
    std::uint64_t drawCount = 0;
    // Pages that can be given up, least recently used first; pages of live assets.
    Order order;
    Order live;
    std::unordered_map<const AtlasTexture*, Order::iterator> entries;
};

} // namespace pinewhistle
