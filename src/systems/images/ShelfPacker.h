// Places rectangles on a page in shelves: rows as tall as the first rectangle put in them,
// filled left to right, the next row opened below. Nothing is ever taken back; a page whose
// rectangles are all gone is released whole.
#pragma once

#include <SDL3/SDL.h>

#include <vector>

namespace pinewhistle {

class ShelfPacker {
public:
    ShelfPacker(int pageWidth, int pageHeight);

    // The top-left corner of a free width × height area, now taken; false when none is left.
    bool Reserve(int width, int height, SDL_Point& corner);

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    int width;
    int height;
    int usedHeight = 0;
    std::vector<Shelf> shelves;
};

} // namespace pinewhistle
