// DrawClip: a scaled, turned picture draw cut to the whole source pixels that can land on the
// target, so that SDL's software renderer, which scales and turns the whole draw in memory of
// its own first, never makes more than the target shows. Pure arithmetic.
#pragma once

#include <SDL3/SDL_rect.h>

#include <vector>

namespace pinewhistle {

// A draw as SDL_RenderTextureRotated takes it.
struct TextureDraw {
    SDL_FRect source;
    SDL_FRect target;
    SDL_FPoint center;
    double degrees = 0.0;
    bool flipX = false;
    bool flipY = false;
};

class DrawClip {
public:
    // A draw whose target covers more than this many times view's area is cut.
    static constexpr double kLargestShare = 4.0;

    // The draw cut to the source pixels whose place lies inside view (in the same coordinates
    // as the target), and one more on each side; each pixel kept lands where it landed before,
    // turned about the same point, with the same pixels where nearest filtering samples (linear
    // filtering may blend a level or two apart). False when none lands inside. A draw of at most
    // kLargestShare views, or one that lies inside view, is returned as it is.
    static bool ToView(const TextureDraw& draw, const SDL_FRect& view, TextureDraw& cut);
    // Whether a draw, cut or not, still covers more than kLargestShare views: a picture pixel
    // then spans the view, and a rectangle of whole pixels cannot be cut smaller.
    static bool TooLarge(const TextureDraw& draw, const SDL_FRect& view)
    {
        return double{draw.target.w} * draw.target.h > kLargestShare * view.w * view.h;
    }
    // Where one source pixel of the draw (column and row counted from its source's corner)
    // lands, turned, cut to view: a convex outline, empty when none of it lies inside.
    static std::vector<SDL_FPoint> PixelOutline(const TextureDraw& draw, int column, int row,
                                                const SDL_FRect& view);
};

} // namespace pinewhistle
