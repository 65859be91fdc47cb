// ShelfPacker: a shelf's holes kept in order of x and joined when they touch; empty shelves
// joined with their empty neighbours, and the empty shelf at the bottom given back to the page.
#include "graphics/atlas/ShelfPacker.h"

#include <algorithm>
#include <iterator>

namespace pinewhistle {

ShelfPacker::ShelfPacker(int pageWidth, int pageHeight) : width(pageWidth), height(pageHeight) {}

bool ShelfPacker::Reserve(int rectWidth, int rectHeight, SDL_Point& corner)
{
    if (rectWidth <= 0 || rectHeight <= 0 || rectWidth > width || rectHeight > height) {
        return false;
    }
    Fit fit{};
    if (!FindFit(rectWidth, rectHeight, fit)) {
        if (rectHeight > height - usedHeight) {
            return false;
        }
        shelves.push_back({usedHeight, rectHeight, 0, 0, {}});
        usedHeight += rectHeight;
        fit = {shelves.size() - 1, -1};
    }
    corner = Take(fit, rectWidth, rectHeight);
    return true;
}

// The shortest shelf that takes the rectangle, the first of equal ones; on it, the first hole
// wide enough, else its end.
bool ShelfPacker::FindFit(int rectWidth, int rectHeight, Fit& fit) const
{
    bool found = false;
    for (std::size_t index = 0; index < shelves.size(); ++index) {
        const Shelf& shelf = shelves[index];
        if (rectHeight > shelf.height || (found && shelf.height >= shelves[fit.shelf].height)) {
            continue;
        }
        const auto hole = std::find_if(shelf.holes.begin(), shelf.holes.end(),
                                       [rectWidth](const Hole& h) { return h.width >= rectWidth; });
        if (hole != shelf.holes.end()) {
            fit = {index, std::distance(shelf.holes.begin(), hole)};
            found = true;
        } else if (rectWidth <= width - shelf.usedWidth) {
            fit = {index, -1};
            found = true;
        }
    }
    return found;
}

SDL_Point ShelfPacker::Take(const Fit& fit, int rectWidth, int rectHeight)
{
    // An empty shelf taller than the rectangle keeps the rest of its height as an empty shelf.
    if (shelves[fit.shelf].rectangles == 0 && shelves[fit.shelf].height > rectHeight) {
        const Shelf& empty = shelves[fit.shelf];
        const Shelf rest{empty.y + rectHeight, empty.height - rectHeight, 0, 0, {}};
        shelves[fit.shelf].height = rectHeight;
        shelves.insert(shelves.begin() + static_cast<std::ptrdiff_t>(fit.shelf) + 1, rest);
    }
    Shelf& shelf = shelves[fit.shelf];
    ++shelf.rectangles;
    ++placed;
    if (fit.hole < 0) {
        const SDL_Point corner{shelf.usedWidth, shelf.y};
        shelf.usedWidth += rectWidth;
        return corner;
    }
    Hole& hole = shelf.holes[static_cast<std::size_t>(fit.hole)];
    const SDL_Point corner{hole.x, shelf.y};
    hole.x += rectWidth;
    hole.width -= rectWidth;
    if (hole.width == 0) {
        shelf.holes.erase(shelf.holes.begin() + fit.hole);
    }
    return corner;
}

void ShelfPacker::Free(SDL_Point corner, int rectWidth, int /*rectHeight*/)
{
    const auto shelf = std::find_if(shelves.begin(), shelves.end(),
                                    [corner](const Shelf& s) { return s.y == corner.y; });
    if (shelf == shelves.end() || shelf->rectangles == 0) {
        return;
    }
    --placed;
    if (--shelf->rectangles == 0) {
        shelf->usedWidth = 0;
        shelf->holes.clear();
        JoinEmpty(static_cast<std::size_t>(std::distance(shelves.begin(), shelf)));
        return;
    }
    ReturnToShelf(*shelf, {corner.x, rectWidth});
}

void ShelfPacker::ReturnToShelf(Shelf& shelf, Hole hole)
{
    auto& holes = shelf.holes;
    auto next =
        std::find_if(holes.begin(), holes.end(), [&hole](const Hole& h) { return h.x > hole.x; });
    if (next != holes.begin() && std::prev(next)->x + std::prev(next)->width == hole.x) {
        next = std::prev(next);
        hole.x = next->x;
        hole.width += next->width;
        next = holes.erase(next);
    }
    if (next != holes.end() && hole.x + hole.width == next->x) {
        hole.width += next->width;
        next = holes.erase(next);
    }
    if (hole.x + hole.width == shelf.usedWidth) {
        shelf.usedWidth = hole.x;
    } else {
        holes.insert(next, hole);
    }
}

// The empty shelf at index joins the empty shelves above and below it; an empty shelf at the
// bottom gives its rows back to the page.
void ShelfPacker::JoinEmpty(std::size_t index)
{
    const auto isEmpty = [](const Shelf& s) { return s.rectangles == 0; };
    if (index + 1 < shelves.size() && isEmpty(shelves[index + 1])) {
        shelves[index].height += shelves[index + 1].height;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
    if (index > 0 && isEmpty(shelves[index - 1])) {
        shelves[index - 1].height += shelves[index].height;
        shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index));
        --index;
    }
    if (index + 1 == shelves.size()) {
        usedHeight = shelves[index].y;
        shelves.pop_back();
    }
}

void ShelfPacker::Grow(int pageWidth, int pageHeight)
{
    width = std::max(width, pageWidth);
    height = std::max(height, pageHeight);
}

} // namespace pinewhistle
