// The XML map reader: pugixml parses the bytes (its parser and tree walk no deeper than the
// checks here let them), then each Tiled element and attribute is read and checked as the JSON
// reader checks its fields, into the same TileMap.
#include "tiles/TmxReader.h"

#include "pinewhistle/tiles/MapLimits.h"
#include "tiles/LayerData.h"
#include "tiles/MapFinish.h"
#include "tiles/MapReader.h"
#include "tiles/MapValues.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pinewhistle::TmxReader {

namespace {

using Node = pugi::xml_node;

// What every reader below is handed: the shared counters, the path that relative file names are
// resolved against, and the caller's reason string. All three are references, so a Reading must
// not outlive the call that made it.
struct Reading {
    MapReader& reader;
    const std::string& path;
    // Helpers in MapValues, MapReader, LayerData and MapFinish are given this same string, which
    // is why the code below can return a bare false after one of them fails.
    std::string& reason;

    // Returns false in every case, so a check can be written as "return ok || r.Fail(...)". It
    // replaces the earlier reason; a caller that wants to keep that one has to build it into the
    // new text, as ReadLayer does.
    bool Fail(const std::string& why)
    {
        reason = why;
        return false;
    }
};

// Elements nested deeper than the limit (the parser builds them without recursion; the walk
// here and Tiled's formats need no more).
bool NestsTooDeep(Node root)
{
    // Counts the steps down from the top-level nodes, which are at 0. For
    // <map><layer><data/></layer></map> it is 1 on entering <layer> and 2 on entering <data/>,
    // then falls again on the way back up. A text node is a child too and counts as a step.
    int depth = 0;
    Node node = root.first_child();
    while (node) {
        if (node.first_child()) {
            if (++depth > MapLimits::kMaxDepth * 2) {
                return true;
            }
            node = node.first_child();
            continue;
        }
        // Climbs out of every parent whose children are used up. From the last top-level node this
        // reaches root, which ends the walk; without the test against root it would go on past the
        // subtree.
        while (node && !node.next_sibling() && node != root) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) {
            break;
        }
        node = node.next_sibling();
    }
    return false;
}

// Leaves a document that is well formed and shallow enough for the recursive readers. The nodes
// handed out later are only handles into this document, so the caller has to keep it alive while
// it reads.
bool Parse(std::span<const unsigned char> bytes, pugi::xml_document& document, std::string& reason)
{
    // load_buffer works on its own copy, so bytes stay unchanged. parse_default keeps no comments
    // or processing instructions in the tree, and the fixed encoding means the text is taken as
    // UTF-8 whatever the XML declaration says.
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        reason = std::string("not XML (") + result.description() + " at byte " +
                 std::to_string(result.offset) + ")";
        return false;
    }
    if (NestsTooDeep(document)) {
        reason = "XML nested deeper than " + std::to_string(MapLimits::kMaxDepth * 2);
        return false;
    }
    return true;
}

// An absent optional attribute leaves out untouched, so the default that the caller's struct began
// with stands. With required set, absence is a failure. The range low to high includes both ends.
bool ReadInt(Reading& r, Node node, const char* name, int& out, int low, int high,
             bool required = false)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return !required || r.Fail(std::string("no \"") + name + "\"");
    }
    const char* text = attribute.value();
    const char* end = text + std::strlen(text);
    // Parsed wider than int so that a value such as 3000000000 is reported as out of range, with
    // its number, and the cast below cannot lose anything.
    std::int64_t number = 0;
    const auto [at, error] = std::from_chars(text, end, number);
    // from_chars stops at the first character it can't use, so the end has to be checked as well:
    // "12px" parses as 12 but leaves at short of end. An empty value or a leading space is an
    // error at once.
    if (error != std::errc{} || at != end) {
        return r.Fail(std::string("\"") + name + "\" is not a whole number");
    }
    if (number < low || number > high) {
        return r.Fail(std::string("\"") + name + "\" is " + std::to_string(number) +
                      ", not within " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = static_cast<int>(number);
    return true;
}

// The text must end in a zero byte, since strtod is given no length; callers that hold a slice
// copy it into a std::string first. An empty text fails because end never moves, and "1.5x" fails
// because end stops at the x. out is written even on failure.
bool ParseDouble(const char* text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// Optional like ReadInt without required: absence keeps the caller's default. Every float read
// this way, opacity and parallax included, goes through CheckCoordinate while still a double,
// before it is narrowed.
bool ReadFloat(Reading& r, Node node, const char* name, float& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return true;
    }
    double number = 0.0;
    if (!ParseDouble(attribute.value(), number)) {
        return r.Fail(std::string("\"") + name + "\" is not a number");
    }
    if (!MapValues::CheckCoordinate(number, name, r.reason)) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// Takes both spellings, 1 and 0 as well as true and false, and no other: "True" or an empty text
// is refused and leaves out as it was.
bool ParseBool(std::string_view text, bool& out)
{
    if (text == "1" || text == "true") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false") {
        out = false;
        return true;
    }
    return false;
}

bool ReadBool(Reading& r, Node node, const char* name, bool& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (attribute && !ParseBool(attribute.value(), out)) {
        return r.Fail(std::string("\"") + name + "\" is not true or false");
    }
    return true;
}

// Can't fail: any text is accepted, and an absent attribute leaves out as it was. An attribute
// that is present but empty does overwrite out with an empty string.
void ReadString(Node node, const char* name, std::string& out)
{
    if (const pugi::xml_attribute attribute = node.attribute(name)) {
        out = attribute.value();
    }
}

bool ReadColor(Reading& r, Node node, const char* name, MapColor& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (attribute && !MapValues::ParseColor(attribute.value(), out)) {
        return r.Fail(std::string("\"") + name + "\" is not a colour");
    }
    return true;
}

// Tiled 1.9 calls it "class"; earlier files "type".
void ReadClass(Node node, std::string& out)
{
    // The order matters: when an element carries both attributes, "class" is read last and wins.
    ReadString(node, "type", out);
    ReadString(node, "class", out);
}

// Keeps the whole 32-bit value in raw, flip bits and all. ReadInt would not do, since a GID with
// its top bit set, such as 2147483649, is more than an int holds. A minus sign is refused because
// the target is unsigned. An absent attribute leaves the cell as it was.
bool ReadGid(Reading& r, Node node, const char* name, TileCell& cell)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return true;
    }
    const char* text = attribute.value();
    const char* end = text + std::strlen(text);
    std::uint32_t gid = 0;
    const auto [at, error] = std::from_chars(text, end, gid);
    if (error != std::errc{} || at != end) {
        return r.Fail(std::string("\"") + name + "\" is not a GID");
    }
    cell.raw = gid;
    return true;
}

// Declared ahead because it and ReadPropertyValue call each other for class properties. Callers
// outside that pair leave depth at 1.
bool ReadProperties(Reading& r, Node node, Properties& out, int depth = 1);

// Expects property.type and property.name to be set already: the type picks the field that is
// filled, and the name goes into the failure text.
bool ReadPropertyValue(Reading& r, Node node, Property& property, int depth)
{
    const std::string what = "property \"" + property.name + "\"";
    // A string of several lines is the element's text instead of its value attribute.
    const pugi::xml_attribute attribute = node.attribute("value");
    const std::string value = attribute ? attribute.value() : node.text().get();
    switch (property.type) {
    case PropertyType::String:
    case PropertyType::File:
        property.text = value;
        return true;
    case PropertyType::Int:
    case PropertyType::Object: {
        const auto [at, error] =
            std::from_chars(value.data(), value.data() + value.size(), property.integer);
        if (error != std::errc{} || at != value.data() + value.size()) {
            return r.Fail(what + " is not a whole number");
        }
        // Whole numbers fill both fields, so code that reads number gets a value for these types
        // too.
        property.number = static_cast<double>(property.integer);
        return true;
    }
    case PropertyType::Float:
        return ParseDouble(value.c_str(), property.number) || r.Fail(what + " is not a number");
    case PropertyType::Bool:
        return ParseBool(value, property.boolean) || r.Fail(what + " is not true or false");
    case PropertyType::Color:
        return MapValues::ParseColor(value, property.color) || r.Fail(what + " is not a colour");
    case PropertyType::Class:
        // The members sit in a <properties> element inside this <property>, so the same reader
        // takes them one level deeper. Each level of class nesting therefore costs two levels of
        // XML.
        return ReadProperties(r, node, property.members, depth + 1);
    }
    return false;
}

// The depth limit bounds the recursion and the counter on the reader bounds the total, since
// members of class properties are taken from the same count as top-level ones. An element without
// <properties> gives an empty loop and succeeds: pugixml lets child and children be called on a
// null node.
bool ReadProperties(Reading& r, Node node, Properties& out, int depth)
{
    if (depth > MapLimits::kMaxDepth) {
        return r.Fail("class properties nested deeper than " +
                      std::to_string(MapLimits::kMaxDepth));
    }
    for (Node item : node.child("properties").children("property")) {
        if (!MapReader::Take(r.reader.properties, 1, MapLimits::kMaxProperties, "properties",
                             r.reason)) {
            return false;
        }
        Property property;
        ReadString(item, "name", property.name);
        ReadString(item, "propertytype", property.className);
        // The type attribute may be missing, which means a string.
        const std::string type = item.attribute("type") ? item.attribute("type").value() : "string";
        if (!MapValues::ParsePropertyType(type, property.type)) {
            return r.Fail("property \"" + property.name + "\" is of the unknown type \"" + type +
                          "\"");
        }
        if (!ReadPropertyValue(r, item, property, depth)) {
            return false;
        }
        out.items.push_back(std::move(property));
    }
    return true;
}

// Splits the text at spaces, then each pair at its comma. For "0,0 32,16" the first space is at 3,
// so the pair is "0,0" and "32,16" remains; the next search finds no space, so the rest is the
// last pair and text becomes empty, ending the loop. An empty attribute adds no points.
bool ReadPoints(Reading& r, Node node, std::vector<MapPoint>& points)
{
    std::string_view text = node.attribute("points").value();
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string pair(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // Two spaces in a row or one at the start give an empty pair, which is skipped and not
        // treated as a bad point.
        if (pair.empty()) {
            continue;
        }
        const std::size_t comma = pair.find(',');
        double x = 0.0;
        double y = 0.0;
        // The test for a missing comma has to come before the substr calls, because npos + 1 wraps
        // to 0 and would read the whole pair as y. The limit is per outline, and is tested only
        // when another pair is really there.
        if (points.size() == MapLimits::kMaxPoints || comma == std::string::npos ||
            !ParseDouble(pair.substr(0, comma).c_str(), x) ||
            !ParseDouble(pair.substr(comma + 1).c_str(), y)) {
            return r.Fail("a polygon's points are not at most " +
                          std::to_string(MapLimits::kMaxPoints) + " pairs of numbers");
        }
        if (!MapValues::CheckCoordinate(x, "a point", r.reason) ||
            !MapValues::CheckCoordinate(y, "a point", r.reason)) {
            return false;
        }
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return true;
}

// The content is the element's own text and the rest are optional attributes. The chain stops at
// the first bad one, so reason describes that one.
bool ReadText(Reading& r, Node node, MapText& text)
{
    text.text = node.text().get();
    ReadString(node, "fontfamily", text.fontFamily);
    ReadString(node, "halign", text.horizontalAlign);
    ReadString(node, "valign", text.verticalAlign);
    return ReadInt(r, node, "pixelsize", text.pixelSize, 1, MapLimits::kMaxTileSide) &&
           ReadBool(r, node, "wrap", text.wrap) && ReadColor(r, node, "color", text.color) &&
           ReadBool(r, node, "bold", text.bold) && ReadBool(r, node, "italic", text.italic) &&
           ReadBool(r, node, "underline", text.underline) &&
           ReadBool(r, node, "strikeout", text.strikeout) &&
           ReadBool(r, node, "kerning", text.kerning);
}

bool ReadObject(Reading& r, Node node, MapObject& object)
{
    // Refused before anything is read, since a template instance leaves out fields that its
    // template file supplies, and they would pass here as defaults.
    if (node.attribute("template")) {
        return r.Fail("object templates are not read");
    }
    ReadString(node, "name", object.name);
    ReadClass(node, object.className);
    if (!ReadInt(r, node, "id", object.id, 0, INT32_MAX) || !ReadFloat(r, node, "x", object.x) ||
        !ReadFloat(r, node, "y", object.y) || !ReadFloat(r, node, "width", object.width) ||
        !ReadFloat(r, node, "height", object.height) ||
        !ReadFloat(r, node, "rotation", object.rotation) ||
        !ReadBool(r, node, "visible", object.visible) || !ReadGid(r, node, "gid", object.tile) ||
        !ReadProperties(r, node, object.properties)) {
        return false;
    }
    // The first match decides the shape, so a gid outranks any child element. An object with none
    // of these keeps the shape that MapObject starts with.
    if (!object.tile.Empty()) {
        object.shape = ObjectShape::Tile;
    } else if (Node polygon = node.child("polygon")) {
        object.shape = ObjectShape::Polygon;
        return ReadPoints(r, polygon, object.points);
    } else if (Node polyline = node.child("polyline")) {
        object.shape = ObjectShape::Polyline;
        return ReadPoints(r, polyline, object.points);
    } else if (Node text = node.child("text")) {
        object.shape = ObjectShape::Text;
        return ReadText(r, text, object.text);
    } else if (node.child("ellipse")) {
        object.shape = ObjectShape::Ellipse;
    } else if (node.child("point")) {
        object.shape = ObjectShape::Point;
    }
    return true;
}

// Serves object layers and the shapes inside a tile alike, with both drawing on the same object
// count. A null node is fine and gives no objects, which ReadTile relies on for tiles without an
// <objectgroup>.
bool ReadObjects(Reading& r, Node node, std::vector<MapObject>& objects)
{
    for (Node item : node.children("object")) {
        MapObject object;
        if (!MapReader::Take(r.reader.objects, 1, MapLimits::kMaxObjects, "objects", r.reason) ||
            !ReadObject(r, item, object)) {
            return false;
        }
        objects.push_back(std::move(object));
    }
    return true;
}

// The id is required because a <tile> element's place in the list doesn't say which tile it
// describes. The image part applies to tiles that have a picture of their own, whose size goes
// into region.
bool ReadTile(Reading& r, Node node, TileInfo& tile)
{
    ReadClass(node, tile.className);
    if (!ReadInt(r, node, "id", tile.id, 0, INT32_MAX, true) ||
        !ReadProperties(r, node, tile.properties)) {
        return false;
    }
    if (Node image = node.child("image")) {
        const std::string source = image.attribute("source").value();
        if (!ReadInt(r, image, "width", tile.region.width, 0, MapLimits::kMaxTileSide) ||
            !ReadInt(r, image, "height", tile.region.height, 0, MapLimits::kMaxTileSide) ||
            !MapReader::JoinPath(r.path, source, tile.image, r.reason)) {
            return false;
        }
    }
    for (Node frame : node.child("animation").children("frame")) {
        TileFrame read;
        // Checked before the frame is read, so an animation can hold exactly kMaxFrames. The limit
        // is for each tile, unlike the running counts kept on the reader.
        if (tile.animation.size() == MapLimits::kMaxFrames) {
            return r.Fail("an animation of more than " + std::to_string(MapLimits::kMaxFrames) +
                          " frames");
        }
        // A frame must name its tile and last at least 1 ms; a duration of 0 is refused.
        if (!ReadInt(r, frame, "tileid", read.tileId, 0, INT32_MAX, true) ||
            !ReadInt(r, frame, "duration", read.durationMs, 1, INT32_MAX, true)) {
            return false;
        }
        tile.animation.push_back(read);
    }
    return ReadObjects(r, node.child("objectgroup"), tile.shapes);
}

// Used for a tileset embedded in a map and for the root of an external file. It doesn't set
// firstGid, which belongs to the map's reference and not to the tileset.
bool ReadTilesetFields(Reading& r, Node node, Tileset& tileset)
{
    const int side = MapLimits::kMaxTileSide;
    const int maxTiles = static_cast<int>(MapLimits::kMaxTiles);
    ReadString(node, "name", tileset.name);
    ReadString(node, "class", tileset.className);
    if (!ReadInt(r, node, "tilewidth", tileset.tileWidth, 1, side, true) ||
        !ReadInt(r, node, "tileheight", tileset.tileHeight, 1, side, true) ||
        !ReadInt(r, node, "margin", tileset.margin, 0, side) ||
        !ReadInt(r, node, "spacing", tileset.spacing, 0, side) ||
        !ReadInt(r, node, "columns", tileset.columns, 0, maxTiles) ||
        !ReadInt(r, node, "tilecount", tileset.tileCount, 0, maxTiles) ||
        !ReadProperties(r, node, tileset.properties)) {
        return false;
    }
    if (Node offset = node.child("tileoffset")) {
        if (!ReadFloat(r, offset, "x", tileset.tileOffset.x) ||
            !ReadFloat(r, offset, "y", tileset.tileOffset.y)) {
            return false;
        }
    }
    if (Node image = node.child("image")) {
        if (!ReadInt(r, image, "width", tileset.imageWidth, 0, INT32_MAX) ||
            !ReadInt(r, image, "height", tileset.imageHeight, 0, INT32_MAX) ||
            !MapReader::JoinPath(r.path, image.attribute("source").value(), tileset.image,
                                 r.reason)) {
            return false;
        }
        // With a shared image, the declared tilecount is charged at once, though most of those
        // tiles may have no element. The <tile> elements below are charged as well, so a sheet of
        // 100 tiles with 3 described ones uses 103. The cast is sound because ReadInt has refused
        // negative counts.
        if (!MapReader::Take(r.reader.tiles, static_cast<std::size_t>(tileset.tileCount),
                             MapLimits::kMaxTiles, "tiles", r.reason)) {
            return false;
        }
    }
    for (Node item : node.children("tile")) {
        TileInfo tile;
        if (!MapReader::Take(r.reader.tiles, 1, MapLimits::kMaxTiles, "tiles", r.reason) ||
            !ReadTile(r, item, tile)) {
            return false;
        }
        tileset.tiles.push_back(std::move(tile));
    }
    // Runs last because it works on the whole tileset: fields, image and tile list must all be in
    // place.
    return MapFinish::FinishTileset(tileset, r.reason);
}

bool ReadMapTileset(Reading& r, Node node, Tileset& tileset)
{
    int firstGid = 0;
    // Starts at 1, as GID 0 stands for an empty cell, and stops at the mask so that the number
    // can't run into the flip bits.
    if (!ReadInt(r, node, "firstgid", firstGid, 1, static_cast<int>(TileCell::kGidMask), true)) {
        return false;
    }
    if (const pugi::xml_attribute source = node.attribute("source")) {
        if (!r.reader.ReadTilesetFile(r.path, source.value(), tileset, r.reason)) {
            return false;
        }
    } else if (!ReadTilesetFields(r, node, tileset)) {
        return false;
    }
    // Set after the tileset is filled, whichever way that happened, so the map's value is the one
    // that stands.
    tileset.firstGid = static_cast<std::uint32_t>(firstGid);
    return true;
}

// Cells of a <data> or <chunk>: CSV, base64, or a <tile gid="..."/> element per cell.
bool ReadCells(Reading& r, Node node, const std::string& encoding, const std::string& compression,
               int width, int height, std::vector<TileCell>& cells)
{
    // Both sides are widened before multiplying, so the product isn't computed in int. Callers
    // pass the size through TakeCells first, which is what keeps the allocation below within
    // limits.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (encoding == "csv") {
        return LayerData::FromCsv(node.text().get(), count, cells, r.reason);
    }
    if (encoding == "base64") {
        return LayerData::FromBase64(node.text().get(), compression, count, cells, r.reason);
    }
    if (!encoding.empty()) {
        return r.Fail("layer data encoded as \"" + encoding + "\", which the engine does not read");
    }
    cells.assign(count, TileCell{});
    std::size_t filled = 0;
    for (Node tile : node.children("tile")) {
        // Guards the index below: in a 2 by 2 layer a fifth <tile> fails here and never touches
        // cells[4]. Too few are caught after the loop, so three give "3 tiles for 4 cells". A
        // <tile> without a gid still counts and leaves its cell empty.
        if (filled == count) {
            return r.Fail("layer data holds more tiles than the layer's cells");
        }
        if (!ReadGid(r, tile, "gid", cells[filled++])) {
            return false;
        }
    }
    return filled == count || r.Fail("layer data holds " + std::to_string(filled) + " tiles for " +
                                     std::to_string(count) + " cells");
}

// Reads every chunk before any is placed, so PlaceChunks sees the whole set when it fills the
// layer. Encoding and compression come from the enclosing <data>, as the chunks don't carry their
// own.
bool ReadChunks(Reading& r, Node data, const std::string& encoding, const std::string& compression,
                MapLayer& layer)
{
    const int side = MapLimits::kMaxMapSide;
    std::vector<MapReader::Chunk> read;
    for (Node item : data.children("chunk")) {
        MapReader::Chunk chunk;
        // A chunk's position may be negative, since an infinite map extends left of and above its
        // origin; its size must be at least 1 by 1.
        if (!ReadInt(r, item, "x", chunk.x, -side, side, true) ||
            !ReadInt(r, item, "y", chunk.y, -side, side, true) ||
            !ReadInt(r, item, "width", chunk.width, 1, side, true) ||
            !ReadInt(r, item, "height", chunk.height, 1, side, true) ||
            !r.reader.TakeCells(chunk.width, chunk.height, r.reason) ||
            !ReadCells(r, item, encoding, compression, chunk.width, chunk.height, chunk.cells)) {
            return false;
        }
        read.push_back(std::move(chunk));
    }
    return r.reader.PlaceChunks(read, layer, r.reason);
}

// The presence of a <chunk> decides how the cells are read, not the map's infinite flag. In the
// chunked case the layer's own width and height attributes are not read here.
bool ReadTileLayer(Reading& r, Node node, MapLayer& layer)
{
    const int side = MapLimits::kMaxMapSide;
    Node data = node.child("data");
    if (!data) {
        return r.Fail("no <data>");
    }
    std::string encoding;
    std::string compression;
    ReadString(data, "encoding", encoding);
    ReadString(data, "compression", compression);
    if (data.child("chunk")) {
        return ReadChunks(r, data, encoding, compression, layer);
    }
    if (!ReadInt(r, node, "width", layer.width, 0, side, true) ||
        !ReadInt(r, node, "height", layer.height, 0, side, true) ||
        !r.reader.TakeCells(layer.width, layer.height, r.reason)) {
        return false;
    }
    return ReadCells(r, data, encoding, compression, layer.width, layer.height, layer.cells);
}

// Has to agree with the branches in ReadLayer: a name added here without a branch there would be
// read as a group.
bool IsLayer(std::string_view name)
{
    return name == "layer" || name == "objectgroup" || name == "imagelayer" || name == "group";
}

bool ReadLayers(Reading& r, Node node, std::vector<MapLayer>& layers, int depth);

// Reads the attributes common to all kinds, then what the element's name calls for. Failures are
// prefixed with the layer's name, so inside groups the reason builds up from the inside out, such
// as: layer "outer": layer "inner": no <data>.
bool ReadLayer(Reading& r, Node node, MapLayer& layer, int depth)
{
    ReadString(node, "name", layer.name);
    ReadString(node, "class", layer.className);
    if (!ReadInt(r, node, "id", layer.id, 0, INT32_MAX) ||
        !ReadBool(r, node, "visible", layer.visible) ||
        !ReadFloat(r, node, "opacity", layer.opacity) ||
        !ReadColor(r, node, "tintcolor", layer.tint) ||
        !ReadFloat(r, node, "offsetx", layer.offset.x) ||
        !ReadFloat(r, node, "offsety", layer.offset.y) ||
        !ReadFloat(r, node, "parallaxx", layer.parallax.x) ||
        !ReadFloat(r, node, "parallaxy", layer.parallax.y) ||
        !ReadProperties(r, node, layer.properties)) {
        return r.Fail("layer \"" + layer.name + "\": " + r.reason);
    }
    const std::string_view type = node.name();
    bool read = true;
    if (type == "layer") {
        layer.kind = LayerKind::Tiles;
        read = ReadTileLayer(r, node, layer);
    } else if (type == "objectgroup") {
        layer.kind = LayerKind::Objects;
        read = ReadObjects(r, node, layer.objects);
    } else if (type == "imagelayer") {
        layer.kind = LayerKind::Image;
        const std::string source = node.child("image").attribute("source").value();
        // An image layer without a source is valid and keeps its image path as it was.
        read = source.empty() || MapReader::JoinPath(r.path, source, layer.image, r.reason);
    } else {
        layer.kind = LayerKind::Group;
        read = ReadLayers(r, node, layer.layers, depth + 1);
    }
    return read || r.Fail("layer \"" + layer.name + "\": " + r.reason);
}

// Goes through all children in one pass, not once per kind, so layers of different kinds keep
// their order in the file, which is Tiled's drawing order. Other elements, such as <properties>
// and <tileset>, are passed over. Groups count towards the layer total like any other layer.
bool ReadLayers(Reading& r, Node node, std::vector<MapLayer>& layers, int depth)
{
    if (depth > MapLimits::kMaxDepth) {
        return r.Fail("groups nested deeper than " + std::to_string(MapLimits::kMaxDepth));
    }
    for (Node item : node.children()) {
        if (!IsLayer(item.name())) {
            continue;
        }
        MapLayer layer;
        if (!MapReader::Take(r.reader.layers, 1, MapLimits::kMaxLayers, "layers", r.reason) ||
            !ReadLayer(r, item, layer, depth)) {
            return false;
        }
        layers.push_back(std::move(layer));
    }
    return true;
}

} // namespace

// On failure map may already be partly filled, so a caller should use it only when this returns
// true.
bool ReadMap(MapReader& reader, std::span<const unsigned char> bytes, const std::string& path,
             TileMap& map, std::string& reason)
{
    // Declared here so that it outlives every node and text view taken from it. What ends up in
    // map is copied into its own strings and numbers, so nothing refers to the document after the
    // return.
    pugi::xml_document document;
    if (!Parse(bytes, document, reason)) {
        return false;
    }
    Reading r{reader, path, reason};
    Node node = document.child("map");
    if (!node) {
        return r.Fail("no <map>");
    }
    const int side = MapLimits::kMaxMapSide;
    ReadString(node, "renderorder", map.renderOrder);
    ReadString(node, "class", map.className);
    // An absent orientation reaches the check as an empty text. This check and the reads after it
    // stop at the first failure, before any tileset or layer is read.
    if (!MapValues::CheckOrientation(node.attribute("orientation").value(), reason) ||
        !ReadInt(r, node, "width", map.width, 0, side, true) ||
        !ReadInt(r, node, "height", map.height, 0, side, true) ||
        !ReadInt(r, node, "tilewidth", map.tileWidth, 1, MapLimits::kMaxTileSide, true) ||
        !ReadInt(r, node, "tileheight", map.tileHeight, 1, MapLimits::kMaxTileSide, true) ||
        !ReadBool(r, node, "infinite", map.infinite) ||
        !ReadColor(r, node, "backgroundcolor", map.backgroundColor) ||
        !ReadFloat(r, node, "parallaxoriginx", map.parallaxOrigin.x) ||
        !ReadFloat(r, node, "parallaxoriginy", map.parallaxOrigin.y) ||
        !ReadProperties(r, node, map.properties)) {
        return false;
    }
    for (Node item : node.children("tileset")) {
        Tileset tileset;
        // Checked before the tileset is read, so one past the limit never causes an external file
        // to be opened.
        if (map.tilesets.size() == MapLimits::kMaxTilesets) {
            return r.Fail("more than " + std::to_string(MapLimits::kMaxTilesets) + " tilesets");
        }
        if (!ReadMapTileset(r, item, tileset)) {
            return false;
        }
        map.tilesets.push_back(std::move(tileset));
    }
    // The map's own layers are at depth 1, and each group adds one.
    return ReadLayers(r, node, map.layers, 1);
}

// Takes the same reader as the map, so tiles, properties and objects from an external tileset add
// to the running counts and don't start new ones. Here path is the tileset's own file, so its
// image sources are resolved against that and not against the map.
bool ReadTileset(MapReader& reader, std::span<const unsigned char> bytes, const std::string& path,
                 Tileset& tileset, std::string& reason)
{
    pugi::xml_document document;
    if (!Parse(bytes, document, reason)) {
        return false;
    }
    Reading r{reader, path, reason};
    Node node = document.child("tileset");
    if (!node) {
        return r.Fail("not a tileset");
    }
    return ReadTilesetFields(r, node, tileset);
}

} // namespace pinewhistle::TmxReader
