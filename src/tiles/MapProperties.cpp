// Lookups in a list of custom properties.
#include "pinewhistle/tiles/MapProperties.h"

namespace pinewhistle {

// Searches from the front, so the first of several properties with one name wins. The pointer
// refers into items and lasts only until that list changes.
const Property* Properties::Find(std::string_view name) const
{
    for (const Property& property : items) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

// There is no conversion between types: a string "true" or an integer 1 gives the fallback, just
// as a missing property does.
bool Properties::GetBool(std::string_view name, bool fallback) const
{
    const Property* found = Find(name);
    return found != nullptr && found->type == PropertyType::Bool ? found->boolean : fallback;
}

// An Object property is read from the same integer field as an Int.
std::int64_t Properties::GetInt(std::string_view name, std::int64_t fallback) const
{
    const Property* found = Find(name);
    const bool whole = found != nullptr &&
                       (found->type == PropertyType::Int || found->type == PropertyType::Object);
    return whole ? found->integer : fallback;
}

// An Int is accepted too, but is read from number rather than integer, so whatever fills an Int
// property must set both fields.
double Properties::GetFloat(std::string_view name, double fallback) const
{
    const Property* found = Find(name);
    const bool number = found != nullptr &&
                        (found->type == PropertyType::Float || found->type == PropertyType::Int);
    return number ? found->number : fallback;
}

// File properties keep their path in text, so they can be read here as strings.
std::string Properties::GetString(std::string_view name, const std::string& fallback) const
{
    const Property* found = Find(name);
    const bool text = found != nullptr &&
                      (found->type == PropertyType::String || found->type == PropertyType::File);
    return text ? found->text : fallback;
}

MapColor Properties::GetColor(std::string_view name, MapColor fallback) const
{
    const Property* found = Find(name);
    return found != nullptr && found->type == PropertyType::Color ? found->color : fallback;
}

bool Properties::operator==(const Properties& other) const
{
    return items == other.items;
}

} // namespace pinewhistle
