// Text forms both formats share: colours ("#AARRGGBB", "#RRGGBB"), the orientation check, and
// the numbers every coordinate is held to.
#pragma once

#include "pinewhistle/tiles/MapGeometry.h"
#include "pinewhistle/tiles/MapProperties.h"

#include <string>
#include <string_view>

namespace pinewhistle::MapValues {

// A colour as Tiled writes it; the empty text is transparent. False for anything else.
[[nodiscard]] bool ParseColor(std::string_view text, MapColor& color);
// A finite coordinate within MapLimits::kMaxCoordinate; reason names what on failure.
[[nodiscard]] bool CheckCoordinate(double value, const char* what, std::string& reason);
// A property type as both formats name it ("string", "int", ...); false for another.
[[nodiscard]] bool ParsePropertyType(std::string_view type, PropertyType& out);
// False, with reason, for a map that is not orthogonal.
[[nodiscard]] bool CheckOrientation(std::string_view orientation, std::string& reason);

} // namespace pinewhistle::MapValues
