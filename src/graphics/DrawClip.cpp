// DrawClip: the view's corners taken back into the unturned target's own coordinates, their
// bounds rounded out to whole source pixels, and the target and the turning point moved by as
// much as the source was cut.
#include "graphics/DrawClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinewhistle {

namespace {

struct Span {
    double low;
    double high;
};

// The source pixels, first and one past the last, whose places along one axis of the unturned
// target fall in [low, high], and one more on each side: linear filtering blends a pixel with
// its neighbours. Flipped, the source runs the other way.
Span SourcePixels(Span local, double scale, double targetLength, double pixels, bool flipped)
{
    const Span along = flipped ? Span{targetLength - local.high, targetLength - local.low} : local;
    return {std::clamp(std::floor(along.low / scale) - 1.0, 0.0, pixels),
            std::clamp(std::ceil(along.high / scale) + 1.0, 0.0, pixels)};
}

// Where those pixels start in the unturned target.
double TargetStart(Span kept, double scale, double targetLength, bool flipped)
{
    return flipped ? targetLength - kept.high * scale : kept.low * scale;
}

} // namespace

bool DrawClip::ToView(const TextureDraw& draw, const SDL_FRect& view, TextureDraw& cut)
{
    // A draw a few views large costs little, and SDL's linear filter blends it exactly as it
    // always did.
    if (!TooLarge(draw, view)) {
        cut = draw;
        return true;
    }
    const double radians = draw.degrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // The turning point in the view's coordinates; a target point p lands at
    // pivot + R(p - center).
    const double pivotX = double{draw.target.x} + draw.center.x;
    const double pivotY = double{draw.target.y} + draw.center.y;
    Span u{INFINITY, -INFINITY};
    Span v{INFINITY, -INFINITY};
    for (const auto& [x, y] :
         {std::pair{view.x, view.y}, std::pair{view.x + view.w, view.y},
          std::pair{view.x, view.y + view.h}, std::pair{view.x + view.w, view.y + view.h}}) {
        const double dx = double{x} - pivotX;
        const double dy = double{y} - pivotY;
        // Turned back by the draw's angle, into the unturned target's coordinates.
        const double localX = draw.center.x + cosine * dx + sine * dy;
        const double localY = draw.center.y - sine * dx + cosine * dy;
        u = {std::min(u.low, localX), std::max(u.high, localX)};
        v = {std::min(v.low, localY), std::max(v.high, localY)};
    }
    const double width = draw.target.w;
    const double height = draw.target.h;
    if (u.low <= 0.0 && v.low <= 0.0 && u.high >= width && v.high >= height) {
        cut = draw;
        return true;
    }
    const double scaleX = width / draw.source.w;
    const double scaleY = height / draw.source.h;
    const Span columns = SourcePixels(u, scaleX, width, draw.source.w, draw.flipX);
    const Span rows = SourcePixels(v, scaleY, height, draw.source.h, draw.flipY);
    if (!(columns.high > columns.low && rows.high > rows.low)) {
        return false;
    }
    const double startX = TargetStart(columns, scaleX, width, draw.flipX);
    const double startY = TargetStart(rows, scaleY, height, draw.flipY);
    cut = draw;
    cut.source = {static_cast<float>(draw.source.x + columns.low),
                  static_cast<float>(draw.source.y + rows.low),
                  static_cast<float>(columns.high - columns.low),
                  static_cast<float>(rows.high - rows.low)};
    cut.target = {static_cast<float>(draw.target.x + startX),
                  static_cast<float>(draw.target.y + startY),
                  static_cast<float>((columns.high - columns.low) * scaleX),
                  static_cast<float>((rows.high - rows.low) * scaleY)};
    cut.center = {static_cast<float>(draw.center.x - startX),
                  static_cast<float>(draw.center.y - startY)};
    return true;
}

std::vector<SDL_FPoint> DrawClip::PixelOutline(const TextureDraw& draw, int column, int row,
                                               const SDL_FRect& view)
{
    const double radians = draw.degrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double pivotX = double{draw.target.x} + draw.center.x;
    const double pivotY = double{draw.target.y} + draw.center.y;
    const double scaleX = double{draw.target.w} / draw.source.w;
    const double scaleY = double{draw.target.h} / draw.source.h;
    // The pixel's place in the unturned target (mirrored where the draw is), then turned.
    const double left = draw.flipX ? draw.target.w - (column + 1) * scaleX : column * scaleX;
    const double top = draw.flipY ? draw.target.h - (row + 1) * scaleY : row * scaleY;
    const auto landing = [&](double u, double v) {
        const double dx = u - draw.center.x;
        const double dy = v - draw.center.y;
        return SDL_FPoint{static_cast<float>(pivotX + cosine * dx - sine * dy),
                          static_cast<float>(pivotY + sine * dx + cosine * dy)};
    };
    std::vector<SDL_FPoint> outline = {landing(left, top), landing(left + scaleX, top),
                                       landing(left + scaleX, top + scaleY),
                                       landing(left, top + scaleY)};
    // Cut by each of the view's four edges in turn (Sutherland and Hodgman).
    const auto cut = [&outline](auto inside, auto crossing) {
        std::vector<SDL_FPoint> kept;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const SDL_FPoint a = outline[i];
            const SDL_FPoint b = outline[(i + 1) % outline.size()];
            if (inside(a)) {
                kept.push_back(a);
            }
            if (inside(a) != inside(b)) {
                kept.push_back(crossing(a, b));
            }
        }
        outline = std::move(kept);
    };
    const auto atX = [](float x) {
        return [x](SDL_FPoint a, SDL_FPoint b) {
            return SDL_FPoint{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)};
        };
    };
    const auto atY = [](float y) {
        return [y](SDL_FPoint a, SDL_FPoint b) {
            return SDL_FPoint{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y};
        };
    };
    const float right = view.x + view.w;
    const float bottom = view.y + view.h;
    cut([&view](SDL_FPoint p) { return p.x >= view.x; }, atX(view.x));
    cut([right](SDL_FPoint p) { return p.x <= right; }, atX(right));
    cut([&view](SDL_FPoint p) { return p.y >= view.y; }, atY(view.y));
    cut([bottom](SDL_FPoint p) { return p.y <= bottom; }, atY(bottom));
    return outline;
}

} // namespace pinewhistle
