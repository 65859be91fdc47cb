/// @file
/// The custom properties Tiled lets a map, a layer, a tileset, a tile and an object carry: a name,
/// one of Tiled's types and its value, in the order the file lists them.
#pragma once

#include "pinewhistle/tiles/MapGeometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinewhistle {

/// Tiled's property types.
enum class PropertyType {
    /// Text (the default type).
    String,
    /// A whole number.
    Int,
    /// A real number.
    Float,
    /// true or false.
    Bool,
    /// A colour, "#AARRGGBB" or "#RRGGBB" in the file.
    Color,
    /// A file path, as the file wrote it (relative to the map or tileset that holds it).
    File,
    /// The id of an object on the map (0 for none).
    Object,
    /// A value of a custom class: its members are properties of their own.
    Class,
};

struct Property;

/// A list of properties with lookups by name. The Get functions answer the fallback when no
/// property has the name or it is of another type (an Int is also read as a Float).
class Properties {
public:
    /// The properties in the order the file gave them.
    std::vector<Property> items;

    /// The first property of that name, or null.
    const Property* Find(std::string_view name) const;
    /// A Bool property's value.
    bool GetBool(std::string_view name, bool fallback = false) const;
    /// An Int (or Object) property's value.
    std::int64_t GetInt(std::string_view name, std::int64_t fallback = 0) const;
    /// A Float or Int property's value.
    double GetFloat(std::string_view name, double fallback = 0.0) const;
    /// A String or File property's text.
    std::string GetString(std::string_view name, const std::string& fallback = {}) const;
    /// A Color property's colour.
    MapColor GetColor(std::string_view name, MapColor fallback = {}) const;
    /// Whether two lists hold the same properties in the same order.
    bool operator==(const Properties& other) const;
};

/// One property: its value is in the field its type names (Object ids in integer).
struct Property {
    /// Its name.
    std::string name;
    /// Its type.
    PropertyType type = PropertyType::String;
    /// The class's name for a Class value, the enum's (Tiled's "propertytype") otherwise, or empty.
    std::string className;
    /// String and File values (as written; File paths stay relative to the file that held them).
    std::string text;
    /// Int values and Object ids.
    std::int64_t integer = 0;
    /// Float values (and Int ones as a real number).
    double number = 0.0;
    /// Bool values.
    bool boolean = false;
    /// Color values (opaque black for "#000000"; transparent when the file left it empty).
    MapColor color;
    /// A Class value's members.
    Properties members;

    /// Whether two properties are of the same name, type and value.
    bool operator==(const Property&) const = default;
};

} // namespace pinewhistle
