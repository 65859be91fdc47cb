// The memory budget of one renderer's glyph atlases: every page in the order of its last use,
// the bytes they hold against the limit, and the release of the least recently used ones. Each
// step costs constant time, however many pages are held: making room costs time in proportion
// to the pages it releases.
#pragma once

#include "systems/text/AtlasPage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

namespace pinewhistle {

class GlyphAtlas;

class AtlasBudget {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;

    // Called for each page the budget lets go of, after it has stopped counting it: the atlas
    // destroys the page.
    using Release = std::function<void(GlyphAtlas& atlas, const AtlasPage& page)>;

    explicit AtlasBudget(Release releasePage);

    // Starts a draw: pages used from here until the next draw are in use and never released.
    void BeginDraw();
    // Counts a new page of the atlas, in use.
    void Add(GlyphAtlas& atlas, const AtlasPage& page);
    // Marks a counted page in use, the most recently used.
    void Use(const AtlasPage& page);
    // Takes a counted page's new size after it grew.
    void Resized(const AtlasPage& page);
    // Stops counting a page its atlas destroys on its own.
    void Remove(const AtlasPage& page);
    // Stops counting every page, for atlases destroyed together.
    void Clear();

    // Releases least recently used pages not in use until extraBytes more fit under the limit.
    // False when they cannot.
    [[nodiscard]] bool MakeRoom(std::size_t extraBytes);
    // Sets the limit and releases pages at once until they fit; called between draws, when no
    // page is in use.
    void SetLimit(std::size_t bytes);

    std::size_t Limit() const { return limit; }
    std::size_t Pages() const { return entries.size(); }
    std::size_t Bytes() const { return bytes; }

private:
    struct Entry {
        GlyphAtlas* atlas;
        const AtlasPage* page;
        std::size_t bytes;
        std::uint64_t lastUse;
    };
    using Order = std::list<Entry>;

    void Forget(Order::iterator entry);

    Release release;
    std::size_t limit = kDefaultLimit;
    std::size_t bytes = 0;
    // Counts the draws; a page whose last use is the current one is in use.
    std::uint64_t drawCount = 0;
    // Least recently used first.
    Order order;
    std::unordered_map<const AtlasPage*, Order::iterator> entries;
};

} // namespace pinewhistle
