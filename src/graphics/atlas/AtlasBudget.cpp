// AtlasBudget: two lists (pages that can be given up, in the order of last use; pages of live
// assets), with each page's place in them found by hashing, so that using, counting and
// releasing a page never walks the others.
#include "graphics/atlas/AtlasBudget.h"

#include "graphics/atlas/RendererProperty.h"

#include <iterator>

namespace pinewhistle {

namespace {

constexpr const char* kPropertyName = "pinewhistle.atlas_budget";

} // namespace

AtlasBudget* AtlasBudget::Find(SDL_Renderer* renderer)
{
    return FindRendererProperty<AtlasBudget>(renderer, kPropertyName);
}

AtlasBudget* AtlasBudget::Of(SDL_Renderer* renderer)
{
    return RendererProperty<AtlasBudget>(
        renderer, kPropertyName, [renderer] { return new AtlasBudget(renderer); },
        DestroyWithRenderer);
}

AtlasBudget::AtlasBudget(SDL_Renderer* owner) : renderer(owner), deviceWatch(owner) {}

// The owners go with the renderer too, in no set order: nothing is told.
void AtlasBudget::DestroyWithRenderer(void* /*userdata*/, void* value)
{
    delete static_cast<AtlasBudget*>(value);
}

// A page that cannot be made or filled again: one that can be given up is released (its owner
// rebuilds it on demand); a picture page draws nothing until the next reset.
void AtlasBudget::Restore()
{
    for (const Entry& entry : live) {
        static_cast<void>(entry.page->Make(renderer));
        static_cast<void>(entry.owner->Refill(*entry.page));
    }
    for (auto entry = order.begin(); entry != order.end();) {
        const auto next = std::next(entry);
        if (!entry->page->Make(renderer) || !entry->owner->Refill(*entry->page)) {
            SDL_Log("Failed to restore an atlas page: %s", SDL_GetError());
            Release(entry);
        }
        entry = next;
    }
}

void AtlasBudget::Insert(Order& into, const Entry& entry)
{
    into.push_back(entry);
    entries.emplace(entry.page, std::prev(into.end()));
}

void AtlasBudget::Add(Releaser& owner, AtlasTexture& page, std::size_t pageBytes)
{
    Insert(order, {&owner, &owner, &page, pageBytes, drawCount});
    bytes += pageBytes;
}

void AtlasBudget::AddLive(Owner& owner, AtlasTexture& page, std::size_t pageBytes)
{
    Insert(live, {&owner, nullptr, &page, pageBytes, drawCount});
    liveBytes += pageBytes;
}

void AtlasBudget::Use(const AtlasTexture& page)
{
    const Order::iterator entry = entries.at(&page);
    entry->lastUse = drawCount;
    order.splice(order.end(), order, entry);
}

void AtlasBudget::Resized(const AtlasTexture& page, std::size_t pageBytes)
{
    Entry& entry = *entries.at(&page);
    std::size_t& counted = entry.releaser != nullptr ? bytes : liveBytes;
    counted = counted - entry.bytes + pageBytes;
    entry.bytes = pageBytes;
}

void AtlasBudget::Remove(const AtlasTexture& page)
{
    const auto found = entries.find(&page);
    if (found != entries.end()) {
        Forget(found->second);
    }
}

void AtlasBudget::Forget(Order::iterator entry)
{
    const bool releasable = entry->releaser != nullptr;
    (releasable ? bytes : liveBytes) -= entry->bytes;
    entries.erase(entry->page);
    (releasable ? order : live).erase(entry);
}

void AtlasBudget::Release(Order::iterator entry)
{
    Releaser& releaser = *entry->releaser;
    AtlasTexture& page = *entry->page;
    Forget(entry);
    ++releases;
    releaser.Release(page);
}

bool AtlasBudget::MakeRoom(std::size_t extraBytes)
{
    while (bytes + extraBytes > limit) {
        // The oldest page is in use only when all are.
        if (order.empty() || order.front().lastUse == drawCount) {
            return false;
        }
        Release(order.begin());
    }
    return true;
}

void AtlasBudget::SetLimit(std::size_t bytesAllowed)
{
    limit = bytesAllowed;
    ++drawCount;
    static_cast<void>(MakeRoom(0));
}

std::vector<AtlasBudget::PageView> AtlasBudget::LivePageViews() const
{
    std::vector<PageView> views;
    views.reserve(live.size());
    for (const Entry& entry : live) {
        views.push_back(
            {entry.page->Texture(), entry.page->Width(), entry.page->Height(), entry.bytes});
    }
    return views;
}

} // namespace pinewhistle
