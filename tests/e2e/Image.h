// A picture read back from the X server: 8-bit RGB pixels, rows top to bottom.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& colour);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// A rectangle in window pixels; x and y are its top-left corner.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return pixels.empty(); }
    Rgb At(int x, int y) const;
    bool operator==(const Image&) const = default;
    void Set(int x, int y, Rgb colour);

    // Whether any pixel of the image, or of the area (clipped to the image), is not black.
    bool AnyLit() const { return AnyLit({0, 0, width, height}); }
    bool AnyLit(const Area& area) const;
    // How many pixels are exactly the colour.
    int Count(Rgb colour) const;
    // The smallest area holding every pixel that is not black; empty when all are black.
    Area LitBounds() const;

    // Writes a PNG file; false when it cannot be written.
    [[nodiscard]] bool WritePng(const std::string& path) const;

private:
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};
