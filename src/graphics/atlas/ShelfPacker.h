// Places rectangles on an atlas page in shelves: rows as tall as the first rectangle put in
// them, filled left to right, the next row opened below. A rectangle given back leaves a hole
// its shelf fills again (neighbouring holes joined, a hole at the shelf's end shortening it); a
// shelf left empty joins the empty shelves beside it and is cut to the height of the next
// rectangle put in it, so that space freed is reused by rectangles of any height. Both atlases
// (glyphs and pictures) pack with it; the caller adds its gutter to the sizes it asks for.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <vector>

namespace pinewhistle {

class ShelfPacker {
public:
    ShelfPacker(int pageWidth, int pageHeight);

    // The top-left corner of a free width × height area, now taken; false when none is left.
    // Among the shelves that take it, the shortest wins, so that short rectangles do not take
    // rows meant for tall ones.
    bool Reserve(int width, int height, SDL_Point& corner);
    // Gives back the width × height area Reserve answered corner for.
    void Free(SDL_Point corner, int width, int height);
    // The page is now pageWidth × pageHeight (no smaller than before); what was placed stays.
    void Grow(int pageWidth, int pageHeight);

    // Every rectangle placed lies above this row.
    int UsedHeight() const { return usedHeight; }
    // True when every rectangle placed has been given back.
    bool Empty() const { return placed == 0; }

private:
    // A run of free columns inside a shelf's used width.
    struct Hole {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        int usedWidth;
        int rectangles;
        std::vector<Hole> holes;
    };
    // Where a rectangle fits on a shelf: at a hole (index) or at its end (no hole).
    struct Fit {
        std::size_t shelf;
        std::ptrdiff_t hole;
    };

    bool FindFit(int rectWidth, int rectHeight, Fit& fit) const;
    SDL_Point Take(const Fit& fit, int rectWidth, int rectHeight);
    void ReturnToShelf(Shelf& shelf, Hole hole);
    void JoinEmpty(std::size_t index);

    int width;
    int height;
    int usedHeight = 0;
    int placed = 0;
    // In order of y, one above the next without space between.
    std::vector<Shelf> shelves;
};

} // namespace pinewhistle
