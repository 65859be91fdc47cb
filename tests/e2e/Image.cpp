// Image: pixel access and scans for lit pixels; PNG output through stb_image_write.
#include "Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>

// Keeps a picture as one row after another in a single vector, pixel (x, y) at y * width + x, all
// black until written. At and Set use that index unchecked, so callers pass coordinates inside the
// image, while AnyLit clips its area first. To the scans, lit means anything other than exact
// black.
std::ostream& operator<<(std::ostream& os, const Rgb& colour)
{
    return os << "(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ")";
}

Image::Image(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
{}

Rgb Image::At(int x, int y) const
{
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

void Image::Set(int x, int y, Rgb colour)
{
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x)] = colour;
}

bool Image::AnyLit(const Area& area) const
{
    // An area from x = -3 with width 5 ends at 2, so only columns 0 and 1 are read.
    const int right = std::min(area.x + area.width, width);
    const int bottom = std::min(area.y + area.height, height);
    for (int y = std::max(area.y, 0); y < bottom; ++y) {
        for (int x = std::max(area.x, 0); x < right; ++x) {
            if (At(x, y) != kBlack) {
                return true;
            }
        }
    }
    return false;
}

Area Image::LitBounds() const
{
    // The edges start inverted, so the first lit pixel sets all four and right stays -1 only if
    // none is lit. A single pixel at (5, 7) gives {5, 7, 1, 1}, hence the + 1.
    int left = width;
    int top = height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y) != kBlack) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

bool Image::WritePng(const std::string& path) const
{
    static_assert(sizeof(Rgb) == 3, "pixels are handed to the PNG writer as packed RGB");
    return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

int Image::Count(Rgb colour) const
{
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}
