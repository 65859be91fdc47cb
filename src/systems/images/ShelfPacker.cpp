// ShelfPacker: the shortest shelf that fits wins, so that short rectangles do not take rows
// meant for tall ones.
#include "systems/images/ShelfPacker.h"

namespace pinewhistle {

ShelfPacker::ShelfPacker(int pageWidth, int pageHeight) : width(pageWidth), height(pageHeight) {}

bool ShelfPacker::Reserve(int rectWidth, int rectHeight, SDL_Point& corner)
{
    if (rectWidth <= 0 || rectHeight <= 0 || rectWidth > width || rectHeight > height) {
        return false;
    }
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        const bool fits = rectHeight <= shelf.height && rectWidth <= width - shelf.usedWidth;
        if (fits && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best == nullptr) {
        if (rectHeight > height - usedHeight) {
            return false;
        }
        shelves.push_back({usedHeight, rectHeight, 0});
        usedHeight += rectHeight;
        best = &shelves.back();
    }
    corner = {best->usedWidth, best->y};
    best->usedWidth += rectWidth;
    return true;
}

} // namespace pinewhistle
