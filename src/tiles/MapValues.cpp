// Colours, coordinates and the orientation, read alike from JSON and XML.
#include "tiles/MapValues.h"

#include "pinewhistle/tiles/MapLimits.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace pinewhistle::MapValues {

namespace {

// Gives 0 to 15 for a digit in either case, or -1 for any other character, which ParseColor tests
// for.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// The leading "#" is optional. On failure color keeps its old value, since it is set only once
// every digit has been read.
bool ParseColor(std::string_view text, MapColor& color)
{
    if (text.empty()) {
        color = {};
        return true;
    }
    if (text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Held in the order alpha, red, green, blue. Six digits fill from index 1 and leave alpha at
    // 255: "#FF8000" gives 255, 255, 128, 0, stored as red 255, green 128, blue 0, alpha 255.
    // Eight digits start at index 0 and replace alpha.
    std::uint8_t bytes[4] = {255, 0, 0, 0};
    const std::size_t first = text.size() == 8 ? 0 : 1;
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[first + i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    color = {bytes[1], bytes[2], bytes[3], bytes[0]};
    return true;
}

bool CheckCoordinate(double value, const char* what, std::string& reason)
{
    // The finite test is needed for NaN, which compares false with any limit and would otherwise
    // pass. The limit itself is allowed, on either side of 0.
    if (!std::isfinite(value) || std::fabs(value) > MapLimits::kMaxCoordinate) {
        reason = std::string(what) + " is not a number within " +
                 std::to_string(static_cast<long>(MapLimits::kMaxCoordinate));
        return false;
    }
    return true;
}

// Names must match exactly, case included; out is left alone when none does.
bool ParsePropertyType(std::string_view type, PropertyType& out)
{
    static constexpr std::pair<std::string_view, PropertyType> kTypes[] = {
        {"string", PropertyType::String}, {"int", PropertyType::Int},
        {"float", PropertyType::Float},   {"bool", PropertyType::Bool},
        {"color", PropertyType::Color},   {"file", PropertyType::File},
        {"object", PropertyType::Object}, {"class", PropertyType::Class}};
    for (const auto& [name, value] : kTypes) {
        if (name == type) {
            out = value;
            return true;
        }
    }
    return false;
}

bool CheckOrientation(std::string_view orientation, std::string& reason)
{
    if (orientation == "orthogonal") {
        return true;
    }
    // The empty text is worded separately so that the message still reads as a sentence.
    reason = "the map is " + std::string(orientation.empty() ? "of no orientation" : orientation) +
             "; the engine reads orthogonal maps only";
    return false;
}

} // namespace pinewhistle::MapValues
