// AtlasBudget: a list in the order of last use, with each page's place in it found by hashing,
// so that using, counting and releasing a page never walks the others.
#include "systems/text/AtlasBudget.h"

#include <utility>

namespace pinewhistle {

AtlasBudget::AtlasBudget(Release releasePage) : release(std::move(releasePage)) {}

void AtlasBudget::BeginDraw()
{
    ++drawCount;
}

void AtlasBudget::Add(GlyphAtlas& atlas, const AtlasPage& page)
{
    order.push_back({&atlas, &page, page.Bytes(), drawCount});
    entries.emplace(&page, std::prev(order.end()));
    bytes += page.Bytes();
}

void AtlasBudget::Use(const AtlasPage& page)
{
    const Order::iterator entry = entries.at(&page);
    entry->lastUse = drawCount;
    order.splice(order.end(), order, entry);
}

void AtlasBudget::Resized(const AtlasPage& page)
{
    Entry& entry = *entries.at(&page);
    bytes = bytes - entry.bytes + page.Bytes();
    entry.bytes = page.Bytes();
}

void AtlasBudget::Remove(const AtlasPage& page)
{
    const auto found = entries.find(&page);
    if (found != entries.end()) {
        Forget(found->second);
    }
}

void AtlasBudget::Clear()
{
    order.clear();
    entries.clear();
    bytes = 0;
}

void AtlasBudget::Forget(Order::iterator entry)
{
    bytes -= entry->bytes;
    entries.erase(entry->page);
    order.erase(entry);
}

bool AtlasBudget::MakeRoom(std::size_t extraBytes)
{
    while (bytes + extraBytes > limit) {
        // The oldest page is in use only when all are.
        if (order.empty() || order.front().lastUse == drawCount) {
            return false;
        }
        const Entry oldest = order.front();
        Forget(order.begin());
        release(*oldest.atlas, *oldest.page);
    }
    return true;
}

void AtlasBudget::SetLimit(std::size_t bytesAllowed)
{
    limit = bytesAllowed;
    BeginDraw();
    static_cast<void>(MakeRoom(0));
}

} // namespace pinewhistle
