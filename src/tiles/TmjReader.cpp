// The JSON map reader: the bytes checked for depth, parsed without exceptions by nlohmann-json,
// then each Tiled field read after its type is checked, counts taken from the map's budget
// before anything of that size is made.
#include "tiles/TmjReader.h"

#include "pinewhistle/tiles/MapLimits.h"
#include "tiles/LayerData.h"
#include "tiles/MapFinish.h"
#include "tiles/MapReader.h"
#include "tiles/MapValues.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace pinewhistle::TmjReader {

namespace {

using Json = nlohmann::json;

// What the reading of one file needs at every step.
struct Reading {
    // The reader carries the running counts of tiles, objects, properties and layers. They are
    // shared by every part of the file, and by an external tileset read through the same reader.
    MapReader& reader;
    // The file being read, against which the image and tileset paths found in it are joined. The
    // members are references, so a Reading must not outlive the call that made it.
    const std::string& path;
    // Must be empty when reading starts. Several functions test whether it is still empty to tell
    // a failure already explained from one that still needs its message, and ReadObject returns
    // that test as its result.
    std::string& reason;

    // Returns false so that a refusal can be written as one return statement. It replaces any
    // earlier reason; a caller that wants to keep the old text builds it into why, which is
    // complete before the assignment.
    bool Fail(const std::string& why)
    {
        reason = why;
        return false;
    }
};

// Brackets nested deeper than the limit, outside strings: refused before the parser builds them.
bool NestsTooDeep(std::span<const unsigned char> bytes)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = bytes[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the character after a backslash, so an escaped quote does not end the
                // string. In "a\"[" the bracket is still text and is not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Raised before it is compared: exactly kMaxDepth open brackets pass, and the next one
            // is refused.
            if (++depth > MapLimits::kMaxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            // A stray closer can take the count below 0. That is not valid JSON, and the parser
            // stops at that closer without building what follows.
            --depth;
        }
    }
    return false;
}

bool Parse(std::span<const unsigned char> bytes, Json& json, std::string& reason)
{
    if (NestsTooDeep(bytes)) {
        reason = "JSON nested deeper than " + std::to_string(MapLimits::kMaxDepth);
        return false;
    }
    // A pointer pair takes nlohmann's contiguous input path.
    const auto* first = reinterpret_cast<const char*>(bytes.data());
    // The last argument turns exceptions off: damaged input comes back as a discarded value, which
    // the next line tests. The null argument before it means no parser callback.
    json = Json::parse(first, first + bytes.size(), nullptr, false);
    // A file whose top level is a list or a plain value is valid JSON but gets the same refusal,
    // as the readers look fields up by key.
    if (json.is_discarded() || !json.is_object()) {
        reason = "not JSON, or damaged or cut short";
        return false;
    }
    return true;
}

// Gives a pointer into the parsed document, valid only while that document lives and is unchanged.
// A key whose value is null counts as present, so the readers that check a type refuse it instead
// of treating it as absent.
const Json* Field(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// An integer field within [low, high]: absent gives fallback unless required.
bool ReadInt(Reading& r, const Json& object, const char* key, int& out, int low, int high,
             bool required = false)
{
    const Json* value = Field(object, key);
    if (value == nullptr) {
        // An absent optional field leaves out untouched, so whatever the caller or the struct set
        // beforehand is the default.
        return !required || r.Fail(std::string("no \"") + key + "\"");
    }
    // The test is on how the number is written: 3 passes, but 3.0 is parsed as a floating-point
    // number and refused.
    if (!value->is_number_integer()) {
        return r.Fail(std::string("\"") + key + "\" is not a whole number");
    }
    // The library keeps non-negative integers as unsigned 64-bit ones. Cast directly,
    // 18446744073709551615 would turn into -1 and could pass a range that allows negatives; held
    // to INT64_MAX first, it fails as too large.
    const std::int64_t number = value->is_number_unsigned()
                                    ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                          value->get<std::uint64_t>(), INT64_MAX))
                                    : value->get<std::int64_t>();
    if (number < low || number > high) {
        return r.Fail(std::string("\"") + key + "\" is " + std::to_string(number) +
                      ", not within " + std::to_string(low) + " to " + std::to_string(high));
    }
    // Cannot lose anything, since low and high are ints and number lies between them.
    out = static_cast<int>(number);
    return true;
}

bool ReadFloat(Reading& r, const Json& object, const char* key, float& out)
{
    const Json* value = Field(object, key);
    if (value == nullptr) {
        return true;
    }
    // Whole numbers count as numbers here, so both 16 and 16.0 are accepted.
    if (!value->is_number()) {
        return r.Fail(std::string("\"") + key + "\" is not a number");
    }
    const double number = value->get<double>();
    // Checked while still a double, before the cast below: converting a double outside float's
    // range is undefined in C++.
    if (!MapValues::CheckCoordinate(number, key, r.reason)) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadBool(Reading& r, const Json& object, const char* key, bool& out)
{
    const Json* value = Field(object, key);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_boolean()) {
        return r.Fail(std::string("\"") + key + "\" is not true or false");
    }
    out = value->get<bool>();
    return true;
}

bool ReadString(Reading& r, const Json& object, const char* key, std::string& out)
{
    const Json* value = Field(object, key);
    if (value == nullptr) {
        return true;
    }
    if (!value->is_string()) {
        return r.Fail(std::string("\"") + key + "\" is not text");
    }
    out = value->get<std::string>();
    return true;
}

bool ReadColor(Reading& r, const Json& object, const char* key, MapColor& out)
{
    std::string text;
    // ReadString also succeeds when the key is absent and leaves text empty. Remembering whether
    // the key was there keeps an absent colour at its default instead of sending empty text to the
    // colour parser.
    bool present = Field(object, key) != nullptr;
    if (!ReadString(r, object, key, text)) {
        return false;
    }
    if (present && !MapValues::ParseColor(text, out)) {
        return r.Fail(std::string("\"") + key + "\" is not a colour");
    }
    return true;
}

// Tiled 1.9 calls it "class"; earlier files, and objects and tiles, "type".
bool ReadClass(Reading& r, const Json& object, std::string& out)
{
    // Both keys are read into the same string, "class" last, so it wins when an object has both.
    // With neither, out keeps its value.
    return ReadString(r, object, "type", out) && ReadString(r, object, "class", out);
}

// Declared ahead because it and ReadMembers call each other: a class value has members, and a
// member may itself be a class.
bool ReadPropertyValue(Reading& r, const Json& value, Property& property, int depth);

// A class value's members, typed by their JSON values (the project file that types them is
// not the map's).
bool ReadMembers(Reading& r, const Json& members, Properties& out, int depth)
{
    if (!members.is_object()) {
        return r.Fail("a class property's value is not an object");
    }
    // ReadProperties starts at depth 1 and each member is read one deeper, so a class directly on
    // a map object is at 1 and a class inside it at 2.
    if (depth > MapLimits::kMaxDepth) {
        return r.Fail("class properties nested deeper than " +
                      std::to_string(MapLimits::kMaxDepth));
    }
    for (const auto& [name, value] : members.items()) {
        // Members draw on the same budget as ordinary properties, one at a time and at every
        // depth, so nesting values does not get round the total.
        if (!MapReader::Take(r.reader.properties, 1, MapLimits::kMaxProperties, "properties",
                             r.reason)) {
            return false;
        }
        Property member;
        member.name = name;
        // Whole numbers are asked about before numbers in general, because is_number is true for
        // them as well: 3 becomes Int and 3.0 Float. A value that fits no branch keeps the type a
        // new Property starts with, and ReadPropertyValue then checks it against that.
        if (value.is_boolean()) {
            member.type = PropertyType::Bool;
        } else if (value.is_number_integer()) {
            member.type = PropertyType::Int;
        } else if (value.is_number()) {
            member.type = PropertyType::Float;
        } else if (value.is_object()) {
            member.type = PropertyType::Class;
        }
        if (!ReadPropertyValue(r, value, member, depth + 1)) {
            return false;
        }
        out.items.push_back(std::move(member));
    }
    return true;
}

bool ReadPropertyValue(Reading& r, const Json& value, Property& property, int depth)
{
    const std::string what = "property \"" + property.name + "\"";
    switch (property.type) {
    case PropertyType::String:
    case PropertyType::File:
        if (!value.is_string()) {
            return r.Fail(what + " is not text");
        }
        property.text = value.get<std::string>();
        return true;
    case PropertyType::Int:
    case PropertyType::Object:
        // Unlike ReadInt, no narrower range follows here to catch an overlarge value, so one above
        // INT64_MAX is refused outright; 9223372036854775808 would otherwise come out negative.
        if (!value.is_number_integer() ||
            (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
            return r.Fail(what + " is not a whole number");
        }
        property.integer = value.get<std::int64_t>();
        // The number is filled in as well, so an integer property can also be read as a double.
        // Beyond 2^53 that double may be rounded, while integer stays exact.
        property.number = static_cast<double>(property.integer);
        return true;
    case PropertyType::Float:
        if (!value.is_number()) {
            return r.Fail(what + " is not a number");
        }
        property.number = value.get<double>();
        return true;
    case PropertyType::Bool:
        if (!value.is_boolean()) {
            return r.Fail(what + " is not true or false");
        }
        property.boolean = value.get<bool>();
        return true;
    case PropertyType::Color:
        if (!value.is_string() ||
            !MapValues::ParseColor(value.get<std::string>(), property.color)) {
            return r.Fail(what + " is not a colour");
        }
        return true;
    case PropertyType::Class:
        return ReadMembers(r, value, property.members, depth);
    }
    // Each case above returns, so this is reached only by a type value outside those listed.
    return false;
}

bool ReadProperties(Reading& r, const Json& object, Properties& out)
{
    const Json* list = Field(object, "properties");
    if (list == nullptr) {
        return true;
    }
    if (!list->is_array()) {
        return r.Fail("\"properties\" is not a list");
    }
    for (const Json& item : *list) {
        // Take runs only for an object. If the item is something else, reason is still empty and
        // the message is supplied in the branch below; a reason already set is passed on
        // unchanged. The other list readers use the same pattern.
        if (!item.is_object() || !MapReader::Take(r.reader.properties, 1, MapLimits::kMaxProperties,
                                                  "properties", r.reason)) {
            return r.reason.empty() ? r.Fail("a property is not an object") : false;
        }
        Property property;
        // A property that gives no type is text, as in Tiled's format, so the default is set
        // before the field is read.
        std::string type = "string";
        if (!ReadString(r, item, "name", property.name) || !ReadString(r, item, "type", type) ||
            !ReadString(r, item, "propertytype", property.className)) {
            return false;
        }
        if (!MapValues::ParsePropertyType(type, property.type)) {
            return r.Fail("property \"" + property.name + "\" is of the unknown type \"" + type +
                          "\"");
        }
        const Json* value = Field(item, "value");
        // A class property may come without a value; it then has its class name and no members.
        // For the other types a missing value is refused.
        if (value == nullptr) {
            if (property.type != PropertyType::Class) {
                return r.Fail("property \"" + property.name + "\" has no value");
            }
        } else if (!ReadPropertyValue(r, *value, property, 1)) {
            return false;
        }
        out.items.push_back(std::move(property));
    }
    return true;
}

bool ReadPoints(Reading& r, const Json& list, std::vector<MapPoint>& points)
{
    // This limit holds for each list on its own and is not drawn from a budget shared across the
    // map.
    if (!list.is_array() || list.size() > MapLimits::kMaxPoints) {
        return r.Fail("a polygon's points are not a list of at most " +
                      std::to_string(MapLimits::kMaxPoints));
    }
    for (const Json& item : list) {
        MapPoint point;
        if (!item.is_object() || !ReadFloat(r, item, "x", point.x) ||
            !ReadFloat(r, item, "y", point.y)) {
            return r.reason.empty() ? r.Fail("a point is not an object") : false;
        }
        points.push_back(point);
    }
    return true;
}

// The chain stops at the first field that fails, with that field's reason. Absent fields keep the
// defaults of MapText, and a pixel size of 0 is refused.
bool ReadText(Reading& r, const Json& json, MapText& text)
{
    if (!json.is_object()) {
        return r.Fail("\"text\" is not an object");
    }
    return ReadString(r, json, "text", text.text) &&
           ReadString(r, json, "fontfamily", text.fontFamily) &&
           ReadInt(r, json, "pixelsize", text.pixelSize, 1, MapLimits::kMaxTileSide) &&
           ReadBool(r, json, "wrap", text.wrap) && ReadColor(r, json, "color", text.color) &&
           ReadBool(r, json, "bold", text.bold) && ReadBool(r, json, "italic", text.italic) &&
           ReadBool(r, json, "underline", text.underline) &&
           ReadBool(r, json, "strikeout", text.strikeout) &&
           ReadBool(r, json, "kerning", text.kerning) &&
           ReadString(r, json, "halign", text.horizontalAlign) &&
           ReadString(r, json, "valign", text.verticalAlign);
}

bool ReadGid(Reading& r, const Json& json, const char* key, TileCell& cell)
{
    const Json* value = Field(json, key);
    if (value == nullptr) {
        return true;
    }
    // Negative and fractional numbers fail the first test. The whole 32-bit range is allowed,
    // because Tiled puts a tile's flip flags in the top bits of the GID; raw keeps them together
    // with the number.
    if (!value->is_number_unsigned() || value->get<std::uint64_t>() > 0xFFFFFFFFu) {
        return r.Fail(std::string("\"") + key + "\" is not a GID");
    }
    cell.raw = static_cast<std::uint32_t>(value->get<std::uint64_t>());
    return true;
}

bool ReadObject(Reading& r, const Json& json, MapObject& object)
{
    if (!json.is_object()) {
        return r.Fail("an object is not a JSON object");
    }
    // In Tiled an object made from a template may leave fields to that template. Reading only what
    // stands here would give an incomplete object, so the map is refused.
    if (Field(json, "template") != nullptr) {
        return r.Fail("object templates are not read");
    }
    if (!ReadInt(r, json, "id", object.id, 0, INT32_MAX) ||
        !ReadString(r, json, "name", object.name) || !ReadClass(r, json, object.className) ||
        !ReadFloat(r, json, "x", object.x) || !ReadFloat(r, json, "y", object.y) ||
        !ReadFloat(r, json, "width", object.width) ||
        !ReadFloat(r, json, "height", object.height) ||
        !ReadFloat(r, json, "rotation", object.rotation) ||
        !ReadBool(r, json, "visible", object.visible) || !ReadGid(r, json, "gid", object.tile) ||
        !ReadProperties(r, json, object.properties)) {
        return false;
    }
    bool flag = false;
    // The order settles the shape when several keys are present: a tile comes before a polygon,
    // then a polyline, text, an ellipse and a point. With none of them the object keeps the shape
    // a new MapObject has.
    if (!object.tile.Empty()) {
        object.shape = ObjectShape::Tile;
    } else if (const Json* polygon = Field(json, "polygon")) {
        object.shape = ObjectShape::Polygon;
        return ReadPoints(r, *polygon, object.points);
    } else if (const Json* polyline = Field(json, "polyline")) {
        object.shape = ObjectShape::Polyline;
        return ReadPoints(r, *polyline, object.points);
    } else if (const Json* text = Field(json, "text")) {
        object.shape = ObjectShape::Text;
        return ReadText(r, *text, object.text);
    } else if (ReadBool(r, json, "ellipse", flag) && flag) {
        object.shape = ObjectShape::Ellipse;
    } else if (ReadBool(r, json, "point", flag) && flag) {
        object.shape = ObjectShape::Point;
    }
    return r.reason.empty();
}

bool ReadObjects(Reading& r, const Json& json, std::vector<MapObject>& objects)
{
    const Json* list = Field(json, "objects");
    if (list == nullptr) {
        return true;
    }
    // The whole list is taken from the budget before the reserve below, so the memory set aside is
    // bounded by the object limit and not by the file's claim.
    if (!list->is_array() || !MapReader::Take(r.reader.objects, list->size(),
                                              MapLimits::kMaxObjects, "objects", r.reason)) {
        return r.reason.empty() ? r.Fail("\"objects\" is not a list") : false;
    }
    objects.reserve(list->size());
    for (const Json& item : *list) {
        MapObject object;
        if (!ReadObject(r, item, object)) {
            return false;
        }
        objects.push_back(std::move(object));
    }
    return true;
}

// Both fields of a frame are required and a duration is at least 1 ms, so the total that FrameAt
// loops over is above 0 for a non-empty animation. Whether the frame's tile exists is not asked
// here: FrameAt shows the animated tile itself when it cannot find it.
bool ReadAnimation(Reading& r, const Json& json, std::vector<TileFrame>& frames)
{
    const Json* list = Field(json, "animation");
    if (list == nullptr) {
        return true;
    }
    if (!list->is_array() || list->size() > MapLimits::kMaxFrames) {
        return r.Fail("\"animation\" is not a list of at most " +
                      std::to_string(MapLimits::kMaxFrames) + " frames");
    }
    for (const Json& item : *list) {
        TileFrame frame;
        if (!item.is_object() || !ReadInt(r, item, "tileid", frame.tileId, 0, INT32_MAX, true) ||
            !ReadInt(r, item, "duration", frame.durationMs, 1, INT32_MAX, true)) {
            return r.reason.empty() ? r.Fail("a frame is not an object") : false;
        }
        frames.push_back(frame);
    }
    return true;
}

bool ReadTile(Reading& r, const Json& json, TileInfo& tile)
{
    if (!json.is_object()) {
        return r.Fail("a tile is not an object");
    }
    std::string image;
    // The image sizes go into the tile's region as a first value. In a tileset without a sheet,
    // TilePictures later replaces them with the decoded picture's size.
    if (!ReadInt(r, json, "id", tile.id, 0, INT32_MAX, true) ||
        !ReadClass(r, json, tile.className) || !ReadProperties(r, json, tile.properties) ||
        !ReadAnimation(r, json, tile.animation) || !ReadString(r, json, "image", image) ||
        !ReadInt(r, json, "imagewidth", tile.region.width, 0, MapLimits::kMaxTileSide) ||
        !ReadInt(r, json, "imageheight", tile.region.height, 0, MapLimits::kMaxTileSide)) {
        return false;
    }
    if (!image.empty() && !MapReader::JoinPath(r.path, image, tile.image, r.reason)) {
        return false;
    }
    if (const Json* shapes = Field(json, "objectgroup")) {
        // The collision shapes of a tile are ordinary objects, read by the same function and
        // counted in the same object budget as those on the map's layers.
        return shapes->is_object() ? ReadObjects(r, *shapes, tile.shapes)
                                   : r.Fail("a tile's \"objectgroup\" is not an object");
    }
    return true;
}

bool ReadTilesetFields(Reading& r, const Json& json, Tileset& tileset)
{
    std::string image;
    const int side = MapLimits::kMaxTileSide;
    const int maxTiles = static_cast<int>(MapLimits::kMaxTiles);
    // Only the tile size is required, and it must be at least 1. The remaining fields may be
    // absent and keep the defaults of Tileset.
    if (!ReadString(r, json, "name", tileset.name) ||
        !ReadString(r, json, "class", tileset.className) || !ReadString(r, json, "image", image) ||
        !ReadInt(r, json, "imagewidth", tileset.imageWidth, 0, INT32_MAX) ||
        !ReadInt(r, json, "imageheight", tileset.imageHeight, 0, INT32_MAX) ||
        !ReadInt(r, json, "tilewidth", tileset.tileWidth, 1, side, true) ||
        !ReadInt(r, json, "tileheight", tileset.tileHeight, 1, side, true) ||
        !ReadInt(r, json, "margin", tileset.margin, 0, side) ||
        !ReadInt(r, json, "spacing", tileset.spacing, 0, side) ||
        !ReadInt(r, json, "columns", tileset.columns, 0, maxTiles) ||
        !ReadInt(r, json, "tilecount", tileset.tileCount, 0, maxTiles) ||
        !ReadProperties(r, json, tileset.properties)) {
        return false;
    }
    if (const Json* offset = Field(json, "tileoffset")) {
        if (!offset->is_object() || !ReadFloat(r, *offset, "x", tileset.tileOffset.x) ||
            !ReadFloat(r, *offset, "y", tileset.tileOffset.y)) {
            return r.reason.empty() ? r.Fail("\"tileoffset\" is not an object") : false;
        }
    }
    if (!image.empty() && !MapReader::JoinPath(r.path, image, tileset.image, r.reason)) {
        return false;
    }
    // A sheet's tile count is only a number in the file, so it is taken from the budget before
    // FinishTileset is given the tileset. A collection takes nothing here, as its tiles are
    // counted from the list below. A sheet of 100 tiles that describes 3 of them takes 103 in all.
    const std::size_t sheetTiles = image.empty() ? 0 : static_cast<std::size_t>(tileset.tileCount);
    if (!MapReader::Take(r.reader.tiles, sheetTiles, MapLimits::kMaxTiles, "tiles", r.reason)) {
        return false;
    }
    const Json* tiles = Field(json, "tiles");
    // Having no list is normal for a sheet whose tiles carry no extra data. FinishTileset still
    // has to run, just as it does after the list is read.
    if (tiles == nullptr) {
        return MapFinish::FinishTileset(tileset, r.reason);
    }
    if (!tiles->is_array() ||
        !MapReader::Take(r.reader.tiles, tiles->size(), MapLimits::kMaxTiles, "tiles", r.reason)) {
        return r.reason.empty() ? r.Fail("\"tiles\" is not a list") : false;
    }
    for (const Json& item : *tiles) {
        TileInfo tile;
        if (!ReadTile(r, item, tile)) {
            return false;
        }
        tileset.tiles.push_back(std::move(tile));
    }
    return MapFinish::FinishTileset(tileset, r.reason);
}

bool ReadMapTileset(Reading& r, const Json& json, Tileset& tileset)
{
    if (!json.is_object()) {
        return r.Fail("a tileset is not an object");
    }
    int firstGid = 0;
    std::string source;
    // Starts at 1 because GID 0 stands for an empty cell, and ends at the mask so that the number
    // stays clear of the flip flags.
    if (!ReadInt(r, json, "firstgid", firstGid, 1, static_cast<int>(TileCell::kGidMask), true) ||
        !ReadString(r, json, "source", source)) {
        return false;
    }
    // A source means that the map holds only a reference: the tileset is in a file of its own,
    // named relative to this one. Otherwise its fields stand directly in this object.
    if (!source.empty()) {
        if (!r.reader.ReadTilesetFile(r.path, source, tileset, r.reason)) {
            return false;
        }
    } else if (!ReadTilesetFields(r, json, tileset)) {
        return false;
    }
    // Set last, after the tileset has been filled from either place. The first GID belongs to the
    // map and not to the tileset, so the same external file can have a different one in each map.
    tileset.firstGid = static_cast<std::uint32_t>(firstGid);
    return true;
}

bool ReadCells(Reading& r, const Json& data, const std::string& encoding,
               const std::string& compression, int width, int height, std::vector<TileCell>& cells)
{
    // Each side is widened before multiplying, so the product is formed in size_t and not in int.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (encoding == "base64") {
        if (!data.is_string()) {
            return r.Fail("base64 layer data is not text");
        }
        // The text is passed by reference, so a large layer's data is not copied out of the
        // document first. FromBase64 is told the expected number of cells.
        return LayerData::FromBase64(data.get_ref<const std::string&>(), compression, count, cells,
                                     r.reason);
    }
    // Without an encoding the data is a plain JSON list, which Tiled also calls "csv"; both go on
    // to the code below.
    if (!encoding.empty() && encoding != "csv") {
        return r.Fail("layer data encoded as \"" + encoding + "\", which the engine does not read");
    }
    // The length must match exactly: a layer of 10 by 5 needs 50 entries, and 49 or 51 are
    // refused. This comes before the resize, so cells is only made as large as the list that fills
    // it.
    if (!data.is_array() || data.size() != count) {
        return r.Fail("layer data is not a list of its " + std::to_string(count) + " cells");
    }
    cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!data[i].is_number_unsigned() || data[i].get<std::uint64_t>() > 0xFFFFFFFFu) {
            return r.Fail("layer data holds something other than GIDs");
        }
        cells[i].raw = static_cast<std::uint32_t>(data[i].get<std::uint64_t>());
    }
    return true;
}

// An infinite map's chunks, placed in one grid over their bounding box.
bool ReadChunks(Reading& r, const Json& chunks, const std::string& encoding,
                const std::string& compression, MapLayer& layer)
{
    if (!chunks.is_array()) {
        return r.Fail("\"chunks\" is not a list");
    }
    const int side = MapLimits::kMaxMapSide;
    std::vector<MapReader::Chunk> read;
    for (const Json& item : chunks) {
        MapReader::Chunk chunk;
        // A chunk's position may be negative, since an infinite map grows in all directions from
        // its origin. Its sides must be at least 1. Its cells are taken from the budget before its
        // data is looked at.
        if (!item.is_object() || !ReadInt(r, item, "x", chunk.x, -side, side, true) ||
            !ReadInt(r, item, "y", chunk.y, -side, side, true) ||
            !ReadInt(r, item, "width", chunk.width, 1, side, true) ||
            !ReadInt(r, item, "height", chunk.height, 1, side, true) ||
            !r.reader.TakeCells(chunk.width, chunk.height, r.reason)) {
            return r.reason.empty() ? r.Fail("a chunk is not an object") : false;
        }
        const Json* data = Field(item, "data");
        if (data == nullptr ||
            !ReadCells(r, *data, encoding, compression, chunk.width, chunk.height, chunk.cells)) {
            return r.reason.empty() ? r.Fail("a chunk has no data") : false;
        }
        read.push_back(std::move(chunk));
    }
    // Placed only once all chunks are read, as the bounding box is not known before the last one.
    return r.reader.PlaceChunks(read, layer, r.reason);
}

bool ReadTileLayer(Reading& r, const Json& json, MapLayer& layer)
{
    std::string encoding;
    std::string compression;
    const int side = MapLimits::kMaxMapSide;
    if (!ReadString(r, json, "encoding", encoding) ||
        !ReadString(r, json, "compression", compression)) {
        return false;
    }
    // The presence of "chunks" decides how the layer is read, not the map's "infinite" field. The
    // layer's own width and height are then not read here; PlaceChunks is given the layer to fill
    // from the chunks.
    if (const Json* chunks = Field(json, "chunks")) {
        return ReadChunks(r, *chunks, encoding, compression, layer);
    }
    // The range from 0 to 0 lets "x" and "y" be absent or 0 and refuses anything else, so a layer
    // without chunks starts at the map's origin.
    if (!ReadInt(r, json, "width", layer.width, 0, side, true) ||
        !ReadInt(r, json, "height", layer.height, 0, side, true) ||
        !ReadInt(r, json, "x", layer.startX, 0, 0) || !ReadInt(r, json, "y", layer.startY, 0, 0) ||
        !r.reader.TakeCells(layer.width, layer.height, r.reason)) {
        return false;
    }
    const Json* data = Field(json, "data");
    if (data == nullptr) {
        return r.Fail("no \"data\"");
    }
    return ReadCells(r, *data, encoding, compression, layer.width, layer.height, layer.cells);
}

// Declared ahead because a group layer holds layers of its own: ReadLayer calls this for the
// children, and this calls ReadLayer for each of them.
bool ReadLayers(Reading& r, const Json& json, std::vector<MapLayer>& layers, int depth);

bool ReadLayer(Reading& r, const Json& json, MapLayer& layer, int depth)
{
    if (!json.is_object()) {
        return r.Fail("a layer is not an object");
    }
    std::string type;
    if (!ReadString(r, json, "type", type) || !ReadInt(r, json, "id", layer.id, 0, INT32_MAX) ||
        !ReadString(r, json, "name", layer.name) ||
        !ReadString(r, json, "class", layer.className) ||
        !ReadBool(r, json, "visible", layer.visible) ||
        !ReadFloat(r, json, "opacity", layer.opacity) ||
        !ReadColor(r, json, "tintcolor", layer.tint) ||
        !ReadFloat(r, json, "offsetx", layer.offset.x) ||
        !ReadFloat(r, json, "offsety", layer.offset.y) ||
        !ReadFloat(r, json, "parallaxx", layer.parallax.x) ||
        !ReadFloat(r, json, "parallaxy", layer.parallax.y) ||
        !ReadProperties(r, json, layer.properties)) {
        // The old reason is built into the new one, so the log names the layer. Within groups each
        // level adds its own name in front, as in: layer "outer": layer "inner": no "data". If the
        // failure comes before the name is read, the name shown is the default.
        return r.Fail("layer \"" + layer.name + "\": " + r.reason);
    }
    // Stays false for an unknown type, which leads to the shared refusal at the end. That branch
    // therefore sets only the tail of the message, and the layer's name is put before it there.
    bool read = false;
    if (type == "tilelayer") {
        layer.kind = LayerKind::Tiles;
        read = ReadTileLayer(r, json, layer);
    } else if (type == "objectgroup") {
        layer.kind = LayerKind::Objects;
        read = ReadObjects(r, json, layer.objects);
    } else if (type == "imagelayer") {
        layer.kind = LayerKind::Image;
        std::string image;
        // An image layer without a picture is accepted and keeps an empty path.
        read = ReadString(r, json, "image", image) &&
               (image.empty() || MapReader::JoinPath(r.path, image, layer.image, r.reason));
    } else if (type == "group") {
        layer.kind = LayerKind::Group;
        const Json* children = Field(json, "layers");
        // A group without "layers" is simply empty. The map's own list is read at depth 1, so the
        // children of a top-level group are at 2.
        read = children == nullptr || ReadLayers(r, *children, layer.layers, depth + 1);
    } else {
        r.reason = "of the unknown type \"" + type + "\"";
    }
    return read || r.Fail("layer \"" + layer.name + "\": " + r.reason);
}

bool ReadLayers(Reading& r, const Json& json, std::vector<MapLayer>& layers, int depth)
{
    if (depth > MapLimits::kMaxDepth) {
        return r.Fail("groups nested deeper than " + std::to_string(MapLimits::kMaxDepth));
    }
    // Each list adds its length to one count for the whole map, so layers inside groups use up the
    // same limit as those at the top. It is taken before the reserve.
    if (!json.is_array() ||
        !MapReader::Take(r.reader.layers, json.size(), MapLimits::kMaxLayers, "layers", r.reason)) {
        return r.reason.empty() ? r.Fail("\"layers\" is not a list") : false;
    }
    layers.reserve(json.size());
    for (const Json& item : json) {
        MapLayer layer;
        if (!ReadLayer(r, item, layer, depth)) {
            return false;
        }
        layers.push_back(std::move(layer));
    }
    return true;
}

} // namespace

// Fills map as it goes, so on false the map may be partly filled and has to be thrown away, as
// TileMapManager does with its new entry. The parsed document lives to the end of the call, which
// keeps the pointers given by Field valid.
bool ReadMap(MapReader& reader, std::span<const unsigned char> bytes, const std::string& path,
             TileMap& map, std::string& reason)
{
    Json json;
    if (!Parse(bytes, json, reason)) {
        return false;
    }
    Reading r{reader, path, reason};
    std::string orientation;
    const int side = MapLimits::kMaxMapSide;
    // The orientation is checked first, so a map of a kind the engine does not take is refused for
    // that and not for some later field. Width and height may be 0, but a tile's sides must be at
    // least 1.
    if (!ReadString(r, json, "orientation", orientation) ||
        !MapValues::CheckOrientation(orientation, reason) ||
        !ReadString(r, json, "renderorder", map.renderOrder) ||
        !ReadInt(r, json, "width", map.width, 0, side, true) ||
        !ReadInt(r, json, "height", map.height, 0, side, true) ||
        !ReadInt(r, json, "tilewidth", map.tileWidth, 1, MapLimits::kMaxTileSide, true) ||
        !ReadInt(r, json, "tileheight", map.tileHeight, 1, MapLimits::kMaxTileSide, true) ||
        !ReadBool(r, json, "infinite", map.infinite) ||
        !ReadString(r, json, "class", map.className) ||
        !ReadColor(r, json, "backgroundcolor", map.backgroundColor) ||
        !ReadFloat(r, json, "parallaxoriginx", map.parallaxOrigin.x) ||
        !ReadFloat(r, json, "parallaxoriginy", map.parallaxOrigin.y) ||
        !ReadProperties(r, json, map.properties)) {
        return false;
    }
    // A map may have no tilesets. They are read and kept in the file's order, external ones
    // included, before any layer is looked at.
    if (const Json* tilesets = Field(json, "tilesets")) {
        if (!tilesets->is_array() || tilesets->size() > MapLimits::kMaxTilesets) {
            return r.Fail("\"tilesets\" is not a list of at most " +
                          std::to_string(MapLimits::kMaxTilesets));
        }
        for (const Json& item : *tilesets) {
            Tileset tileset;
            if (!ReadMapTileset(r, item, tileset)) {
                return false;
            }
            map.tilesets.push_back(std::move(tileset));
        }
    }
    const Json* layers = Field(json, "layers");
    // Unlike the tilesets, the list of layers must be there, though it may be empty.
    return layers == nullptr ? r.Fail("no \"layers\"") : ReadLayers(r, *layers, map.layers, 1);
}

bool ReadTileset(MapReader& reader, std::span<const unsigned char> bytes, const std::string& path,
                 Tileset& tileset, std::string& reason)
{
    Json json;
    if (!Parse(bytes, json, reason)) {
        return false;
    }
    Reading r{reader, path, reason};
    // Stands in when the file gives no type, so such a file is judged by its tile width alone.
    std::string type = "tileset";
    if (!ReadString(r, json, "type", type)) {
        return false;
    }
    // The type turns away a map, which has a tile width as well; the tile width turns away other
    // JSON that gives no type.
    if (type != "tileset" || Field(json, "tilewidth") == nullptr) {
        return r.Fail("not a tileset");
    }
    // The first GID is not set here. ReadMapTileset adds it from the map that refers to this file.
    return ReadTilesetFields(r, json, tileset);
}

} // namespace pinewhistle::TmjReader
