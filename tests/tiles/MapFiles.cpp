// The tests' map writer: one map, two formats, every encoding; pictures from the tests' PNG
// writer.
#include "MapFiles.h"

#include "PictureBytes.h"

#include <zlib.h>
#include <zstd.h>

#include <fstream>

namespace {

// Builds one small map as text in two formats, along with its external tileset and the pictures it
// names. TmjMap and TmxMap write the surroundings as fixed text and leave the ground layer to
// JsonTileLayer and XmlTileLayer, which take the same GroundCells and encode them as the
// MapEncoding asks. Base64 data runs through LittleEndian, Compressed and Base64 in that order,
// while CSV is a plain join. The two map texts have to describe the same content, because the
// reader's tests compare the results for equality.
constexpr std::uint32_t kH = 0x80000000u;
constexpr std::uint32_t kV = 0x40000000u;
constexpr std::uint32_t kD = 0x20000000u;

// The separator goes before each cell but the first, so there is no trailing comma, and no cells
// give an empty string.
std::string Join(const std::vector<std::uint32_t>& cells, const char* separator)
{
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(cells[i]);
    }
    return text;
}

// Shifting fixes the byte order whatever the machine's own is: 0x80000002 becomes 02 00 00 80.
// Each cell takes four bytes, so the ground's 12 cells make 48.
std::string LittleEndian(const std::vector<std::uint32_t>& cells)
{
    std::string bytes;
    for (const std::uint32_t cell : cells) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((cell >> shift) & 0xFFu));
        }
    }
    return bytes;
}

// Eight cells fill the 4 x 2 chunk whose size both layer writers spell out in their text; change
// the count and those sizes together.
std::vector<std::uint32_t> CornerChunk()
{
    return std::vector<std::uint32_t>(8, 1);
}

// The JSON "data" value for cells.
std::string JsonData(const std::vector<std::uint32_t>& cells, const MapEncoding& encoding)
{
    if (encoding.encoding == "csv") {
        return std::string("[") + Join(cells, ",") + "]";
    }
    // Base64 digits, '+', '/' and '=' need no escaping in a JSON string, so the text can be quoted
    // as it is.
    return std::string("\"") + EncodedCells(cells, encoding.encoding, encoding.compression) + "\"";
}

std::string JsonTileLayer(const MapEncoding& encoding)
{
    std::string layer = R"({"type":"tilelayer","id":2,"name":"ground","class":"floor",)"
                        R"("opacity":1,"visible":true,)";
    // A JSON layer without an encoding key holds a list of numbers, so CSV leaves both keys out.
    // Uncompressed base64 still writes the compression key, with an empty value, where the XML
    // writer drops the attribute.
    if (encoding.encoding != "csv") {
        layer += R"("encoding":"base64","compression":")" + encoding.compression + "\",";
    }
    if (encoding.infinite) {
        layer += R"("chunks":[{"x":0,"y":0,"width":4,"height":3,"data":)" +
                 JsonData(GroundCells(), encoding) +
                 R"(},{"x":-4,"y":-2,"width":4,"height":2,"data":)" +
                 JsonData(CornerChunk(), encoding) + "}],";
        // The layer's box covers both chunks: x from -4 up to 4 makes 8 columns, y from -2 up to 3
        // makes 5 rows.
        layer += R"("startx":-4,"starty":-2,"width":8,"height":5,"x":0,"y":0})";
        return layer;
    }
    return layer + R"("width":4,"height":3,"x":0,"y":0,"data":)" +
           JsonData(GroundCells(), encoding) + "}";
}

std::string XmlData(const std::vector<std::uint32_t>& cells, const MapEncoding& encoding)
{
    // CSV here breaks the line after each comma, so numbers are parted by more than a comma. The
    // reader's tests search for this exact spacing when they damage the XML, as in
    // "1,\n2,\n3,\n4,".
    return encoding.encoding == "csv"
               ? Join(cells, ",\n")
               : EncodedCells(cells, encoding.encoding, encoding.compression);
}

std::string XmlTileLayer(const MapEncoding& encoding)
{
    // An infinite layer gives the size of the box round its chunks, 8 x 5, and a finite one the
    // map's own 4 x 3.
    std::string layer = R"(<layer id="2" name="ground" class="floor" width=")" +
                        std::string(encoding.infinite ? "8" : "4") + R"(" height=")" +
                        (encoding.infinite ? "5" : "3") + R"(">)" + "\n";
    layer += R"(<data encoding=")" + encoding.encoding + "\"" +
             (encoding.compression.empty() ? "" : " compression=\"" + encoding.compression + "\"") +
             ">";
    if (encoding.infinite) {
        layer += R"(<chunk x="0" y="0" width="4" height="3">)" + XmlData(GroundCells(), encoding) +
                 "</chunk>\n" + R"(<chunk x="-4" y="-2" width="4" height="2">)" +
                 XmlData(CornerChunk(), encoding) + "</chunk>";
    } else {
        // The line breaks put white space around the finite layer's data, base64 included; the
        // chunks above are written without it.
        layer += std::string("\n") + XmlData(GroundCells(), encoding) + "\n";
    }
    return layer + "</data></layer>\n";
}

// Binary mode keeps Windows from turning each 0x0A byte into two, which would ruin a PNG. A file
// already at the path is replaced.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string SolidPng(int width, int height, std::uint32_t rgba)
{
    RgbaPixels pixels;
    for (int i = 0; i < width * height; ++i) {
        // The highest byte goes first, so 0x804020FF is stored as 80 40 20 FF: red, green, blue,
        // alpha.
        for (int shift = 24; shift >= 0; shift -= 8) {
            pixels.push_back(static_cast<std::uint8_t>((rgba >> shift) & 0xFFu));
        }
    }
    return EncodedPng(width, height, pixels);
}

} // namespace

std::vector<std::uint32_t> GroundCells()
{
    // The flip bits sit in the top three bits above the GID: 2 | kH is 2147483650 and 8 | kH | kV
    // is 3221225480. The rows are 1 2 3 4, then the three flipped cells and an empty one, then 5,
    // empty, 8 with two flips, and 1. GIDs 5 and 8 belong to the external tileset, which starts at
    // 5. The reader's tests hold these numbers as text to search for, so a change here has to be
    // made there too.
    return {1, 2, 3, 4, 2 | kH, 3 | kV, 4 | kD, 0, 5, 0, 8 | kH | kV, 1};
}

// propsPath goes into the text without escaping, so it must hold no quote or backslash. Wording
// and key order matter as well as content: the reader's tests cut and replace exact pieces of this
// text, and look for the first match.
std::string TmjMap(const MapEncoding& encoding, const std::string& propsPath)
{
    // The sheet's numbers agree with its picture: a margin of 1, a tile of 8, a spacing of 2, a
    // tile of 8 and a margin of 1 make 20. The crate's gid 2147483653 is 0x80000005, GID 5 with
    // the horizontal flip bit set.
    return std::string(R"({"type":"map","version":"1.10","orientation":"orthogonal",)") +
           R"("renderorder":"right-down","width":4,"height":3,"tilewidth":8,"tileheight":8,)" +
           R"("infinite":)" + (encoding.infinite ? "true" : "false") + "," +
           R"("class":"level","backgroundcolor":"#ff336699","parallaxoriginx":4,"parallaxoriginy":2,)" +
           R"("properties":[)"
           R"({"name":"s","type":"string","value":"hi"},)"
           R"({"name":"i","type":"int","value":42},)"
           R"({"name":"f","type":"float","value":2.5},)"
           R"({"name":"b","type":"bool","value":true},)"
           R"({"name":"c","type":"color","value":"#80ff0000"},)"
           R"({"name":"file","type":"file","value":"music/a.ogg"},)"
           R"({"name":"obj","type":"object","value":7},)"
           R"({"name":"spawn","type":"class","propertytype":"Spawn","value":{"count":3,"who":"x"}}],)"
           R"("tilesets":[{"firstgid":1,"name":"terrain","image":"terrain.png","imagewidth":20,)"
           R"("imageheight":20,"tilewidth":8,"tileheight":8,"margin":1,"spacing":2,"columns":2,)"
           R"("tilecount":4,"tiles":[)"
           R"({"id":0,"objectgroup":{"objects":[{"id":1,"x":1,"y":2,"width":6,"height":4}]}},)"
           R"({"id":1,"type":"solid","properties":[{"name":"solid","type":"bool","value":true}]},)"
           R"({"id":2,"animation":[{"tileid":2,"duration":100},{"tileid":3,"duration":150}]}]},)"
           R"({"firstgid":5,"source":")" +
           propsPath + R"("}],)" +
           R"("layers":[{"type":"group","id":1,"name":"world","offsetx":2,"offsety":3,)"
           R"("opacity":0.5,"tintcolor":"#ff8080ff","parallaxx":0.5,"parallaxy":1,"layers":[)" +
           JsonTileLayer(encoding) + "]}," +
           R"({"type":"objectgroup","id":3,"name":"things","objects":[)"
           R"({"id":1,"name":"wall","type":"solid","x":0,"y":0,"width":16,"height":8},)"
           R"({"id":2,"name":"pond","x":8,"y":8,"width":10,"height":6,"ellipse":true},)"
           R"({"id":3,"name":"spawn","x":3,"y":4,"point":true},)"
           R"({"id":4,"name":"hill","x":5,"y":5,"polygon":[{"x":0,"y":0},{"x":4,"y":0},{"x":2,"y":-3}]},)"
           R"({"id":5,"name":"rope","x":1,"y":1,"polyline":[{"x":0,"y":0},{"x":6,"y":2.5}]},)"
           R"({"id":6,"name":"crate","gid":2147483653,"x":16,"y":24,"width":8,"height":8,"rotation":90,)"
           R"("properties":[{"name":"solid","type":"bool","value":false}]},)"
           R"({"id":7,"name":"sign","x":0,"y":16,"width":32,"height":8,"visible":false,)"
           R"("text":{"text":"Hello","wrap":true,"color":"#ff00ff00","halign":"center"}}]}]})";
}

// Says the same as TmjMap in XML's terms, with 1 and 0 for infinite, wrap and visible. Some values
// are left to their defaults here: the string properties name no type, and the group gives no
// parallaxy where the JSON gives 1. The two maps compare equal only if the reader fills these in.
std::string TmxMap(const MapEncoding& encoding, const std::string& propsPath)
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") + "\n" +
           R"(<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="3" )" +
           R"(tilewidth="8" tileheight="8" infinite=")" + (encoding.infinite ? "1" : "0") +
           R"(" class="level" backgroundcolor="#ff336699" parallaxoriginx="4" parallaxoriginy="2">)" +
           "\n<properties>\n"
           R"(<property name="s" value="hi"/>)"
           R"(<property name="i" type="int" value="42"/>)"
           R"(<property name="f" type="float" value="2.5"/>)"
           R"(<property name="b" type="bool" value="true"/>)"
           R"(<property name="c" type="color" value="#80ff0000"/>)"
           R"(<property name="file" type="file" value="music/a.ogg"/>)"
           R"(<property name="obj" type="object" value="7"/>)"
           R"(<property name="spawn" type="class" propertytype="Spawn"><properties>)"
           R"(<property name="count" type="int" value="3"/><property name="who" value="x"/>)"
           "</properties></property>\n</properties>\n"
           R"(<tileset firstgid="1" name="terrain" tilewidth="8" tileheight="8" spacing="2" margin="1" tilecount="4" columns="2">)"
           R"(<image source="terrain.png" width="20" height="20"/>)"
           R"(<tile id="0"><objectgroup><object id="1" x="1" y="2" width="6" height="4"/></objectgroup></tile>)"
           R"(<tile id="1" type="solid"><properties><property name="solid" type="bool" value="true"/></properties></tile>)"
           R"(<tile id="2"><animation><frame tileid="2" duration="100"/><frame tileid="3" duration="150"/></animation></tile>)"
           "</tileset>\n" +
           R"(<tileset firstgid="5" source=")" + propsPath + R"("/>)" + "\n" +
           R"(<group id="1" name="world" offsetx="2" offsety="3" opacity="0.5" tintcolor="#ff8080ff" parallaxx="0.5">)" +
           "\n" + XmlTileLayer(encoding) + "</group>\n" +
           R"(<objectgroup id="3" name="things">)"
           R"(<object id="1" name="wall" type="solid" x="0" y="0" width="16" height="8"/>)"
           R"(<object id="2" name="pond" x="8" y="8" width="10" height="6"><ellipse/></object>)"
           R"(<object id="3" name="spawn" x="3" y="4"><point/></object>)"
           R"(<object id="4" name="hill" x="5" y="5"><polygon points="0,0 4,0 2,-3"/></object>)"
           R"(<object id="5" name="rope" x="1" y="1"><polyline points="0,0 6,2.5"/></object>)"
           R"(<object id="6" name="crate" gid="2147483653" x="16" y="24" width="8" height="8" rotation="90">)"
           R"(<properties><property name="solid" type="bool" value="false"/></properties></object>)"
           R"(<object id="7" name="sign" x="0" y="16" width="32" height="8" visible="0">)"
           R"(<text wrap="1" color="#ff00ff00" halign="center">Hello</text></object>)"
           "</objectgroup>\n</map>\n";
}

// The ids 0 and 3 leave a gap, although tilecount is 2. With a first GID of 5 the tiles are GIDs 5
// and 8, and 6 and 7 name nothing, so a reader cannot treat ids as positions in the list. Columns
// is 0 because each tile has its own picture.
std::string TsjTileset()
{
    return R"({"type":"tileset","name":"props","tilewidth":8,"tileheight":16,"columns":0,)"
           R"("tilecount":2,"tiles":[{"id":0,"image":"crate.png","imagewidth":8,"imageheight":8},)"
           R"({"id":3,"image":"lamp.png","imagewidth":8,"imageheight":16,"properties":)"
           R"([{"name":"light","type":"float","value":0.75}]}]})";
}

// The same tileset as TsjTileset. Tile 3 puts its properties before its image.
std::string TsxTileset()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<tileset name="props" tilewidth="8" tileheight="16" tilecount="2" columns="0">)"
           R"(<tile id="0"><image source="crate.png" width="8" height="8"/></tile>)"
           R"(<tile id="3"><properties><property name="light" type="float" value="0.75"/></properties>)"
           R"(<image source="lamp.png" width="8" height="16"/></tile></tileset>)";
}

// id indexes the table directly, so it must be 0 to 3.
std::uint32_t TileColor(int id)
{
    static constexpr std::uint32_t kColors[] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu};
    return kColors[id];
}

void WriteMapPictures(const std::string& folder)
{
    constexpr int kSheet = 20;
    // The pixels start as zeros, so the margin and the gaps between tiles stay transparent black.
    RgbaPixels sheet(static_cast<std::size_t>(kSheet * kSheet) * 4, 0);
    for (int id = 0; id < 4; ++id) {
        // Tiles start 10 pixels apart, 8 of tile and 2 of spacing, after the margin of 1. Tile 3
        // is in column 1 and row 1, so its corner is (11, 11).
        const int left = 1 + (id % 2) * 10;
        const int top = 1 + (id / 2) * 10;
        for (int y = top; y < top + 8; ++y) {
            for (int x = left; x < left + 8; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    // Four bytes a pixel, row by row. Channel 0 shifts by 24 and takes red,
                    // channel 3 shifts by 0 and takes alpha.
                    sheet[static_cast<std::size_t>((y * kSheet + x) * 4 + channel)] =
                        static_cast<std::uint8_t>((TileColor(id) >> (24 - 8 * channel)) & 0xFFu);
                }
            }
        }
    }
    // The folder has to exist already, since opening a file for writing does not create its
    // directories.
    WriteFile(folder + "/terrain.png", EncodedPng(kSheet, kSheet, sheet));
    WriteFile(folder + "/crate.png", SolidPng(8, 8, 0x804020FFu));
    WriteFile(folder + "/lamp.png", SolidPng(8, 16, 0xFFFFFFFFu));
}

// Three bytes become four digits of six bits each. A last group of one or two bytes is filled with
// zero bits and padded with '=': the single byte 0x4D gives the values 19 and 16, so "TQ==".
std::string Base64(const std::string& bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended, which
        // would set the bits above it.
        std::uint32_t bits = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) {
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (i + 2 < bytes.size()) {
            bits |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += kDigits[(bits >> 18) & 63];
        text += kDigits[(bits >> 12) & 63];
        // The third digit carries bits of the second byte and the fourth those of the third, so
        // each gives way to '=' when its byte is absent.
        text += i + 1 < bytes.size() ? kDigits[(bits >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[bits & 63] : '=';
    }
    return text;
}

// An empty name returns the bytes unchanged, and a name other than "zstd" or "gzip" gets zlib.
std::string Compressed(const std::string& bytes, const std::string& compression)
{
    if (compression.empty()) {
        return bytes;
    }
    if (compression == "zstd") {
        // The buffer starts at zstd's worst case for this input, then shrinks to the size the call
        // returns.
        std::string out(ZSTD_compressBound(bytes.size()), '\0');
        out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
        return out;
    }
    z_stream stream{};
    // A window of 15 bits writes the zlib wrapper; adding 16, so 31, asks for gzip's header and
    // trailer instead.
    deflateInit2(&stream, 6, Z_DEFLATED, compression == "gzip" ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the stream set up first, since the bound depends on its settings. With
    // room for the whole result, one deflate call with Z_FINISH is enough.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    // zlib declares its input pointer without const but does not write through it when deflating.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case, so it is cut to the bytes written; the zeros left
    // over would otherwise follow the compressed data. total_out is read before deflateEnd ends
    // the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The reverse of the order a reader works in: cells to bytes, bytes compressed, then base64. CSV
// ignores compression, and an encoding other than "csv" is written as base64.
std::string EncodedCells(const std::vector<std::uint32_t>& cells, const std::string& encoding,
                         const std::string& compression)
{
    if (encoding == "csv") {
        return Join(cells, ",");
    }
    return Base64(Compressed(LittleEndian(cells), compression));
}
