// The map readers against maps whose contents the tests know: the same map in JSON and XML, in
// every encoding, reads the same and reads what was written; hostile and damaged maps are
// refused with the reason.
#include "tiles/MapReader.h"
#include "MapFiles.h"
#include "TempDirectory.h"
#include "pinewhistle/tiles/MapLimits.h"
#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace pinewhistle;

namespace {

// Feeds the texts from MapFiles to MapReader and checks the TileMap, or the reason for a refusal,
// that comes back. The fixture first writes both tileset files into a temporary folder, then Read
// saves the map beside them and reads it under that path, so that relative names resolve as they
// would on disk. One test shows that the two formats read alike, which lets the tests after it
// check details through a single format. Damaged maps are made by editing the good text, and
// JoinPath is tested by itself, without files.
class MapReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both tilesets must be there before a map is read, because the reader opens them by the
        // name the map gives.
        folder.Write("props.tsj", TsjTileset());
        folder.Write("props.tsx", TsxTileset());
    }

    // Reads text as the map file name in the folder; reason on failure.
    bool Read(const std::string& text, const std::string& name, TileMap& map, std::string& reason)
    {
        // The map is saved as well as passed in memory, so a map that names itself as its tileset
        // finds a real file. The path uses forward slashes on each platform.
        const std::string path = folder.Write(name, text).generic_string();
        // The reader gets at other files through this function, which holds each to kMaxFileBytes
        // and passes the reason for a failure back.
        MapReader reader(
            [](const std::string& file, std::vector<unsigned char>& bytes, std::string& why) {
                return ReadRegularFile(file, MapLimits::kMaxFileBytes, bytes, why);
            });
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        // The reader is given a view of text's bytes, not a copy, and text outlives the call.
        return reader.ReadMap({data, text.size()}, path, map, reason);
    }

    // A failed read is reported but does not stop the test, so the caller then goes on with
    // whatever the map holds.
    TileMap ReadOrFail(const std::string& text, const std::string& name)
    {
        TileMap map;
        std::string reason;
        EXPECT_TRUE(Read(text, name, map, reason)) << reason;
        return map;
    }

    TempDirectory folder;
};

struct EncodingCase {
    const char* label;
    MapEncoding encoding;
};

const EncodingCase kEncodings[] = {
    {"csv", {"csv", "", false}},
    {"base64", {"base64", "", false}},
    {"zlib", {"base64", "zlib", false}},
    {"gzip", {"base64", "gzip", false}},
    {"zstd", {"base64", "zstd", false}},
    {"infinite csv", {"csv", "", true}},
    {"infinite zlib", {"base64", "zlib", true}},
    {"infinite zstd", {"base64", "zstd", true}},
};

TEST_F(MapReaderTest, BothFormatsReadTheSameMapInEveryEncoding)
{
    for (const EncodingCase& row : kEncodings) {
        SCOPED_TRACE(row.label);
        TileMap json = ReadOrFail(TmjMap(row.encoding), "map.tmj");
        TileMap xml = ReadOrFail(TmxMap(row.encoding), "map.tmx");
        // The files differ in name only, as do the tileset files they name.
        json.source = xml.source;
        json.tilesets[1].source = xml.tilesets[1].source;
        // Once the two are equal, checking the JSON map's cells below covers the XML map too.
        EXPECT_TRUE(json == xml);
        const MapLayer* ground = json.FindLayer("ground");
        // An assert, not an expect, since the lines below use the pointer.
        ASSERT_NE(ground, nullptr);
        const std::vector<std::uint32_t> cells = GroundCells();
        for (int i = 0; i < 12; ++i) {
            // Cells are listed row by row, four to a row: index 6 is column 2, row 1. The raw
            // value is compared, so flip bits have to survive as well as the GID.
            EXPECT_EQ(ground->CellAt(i % 4, i / 4).raw, cells[static_cast<std::size_t>(i)]) << i;
        }
        // This is the first cell of the second chunk, which holds GID 1. In the finite map it lies
        // outside the layer and has to read as empty.
        EXPECT_EQ(ground->CellAt(-4, -2).raw, row.encoding.infinite ? 1u : 0u);
        EXPECT_EQ(ground->startX, row.encoding.infinite ? -4 : 0);
    }
}

TEST_F(MapReaderTest, ReadsWhatTheMapHolds)
{
    // Default encoding: CSV, not infinite.
    const TileMap map = ReadOrFail(TmxMap({}), "map.tmx");
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.tileWidth, 8);
    EXPECT_EQ(map.className, "level");
    // Map colours are written with alpha first, so "#ff336699" is red 33, green 66, blue 99 and
    // alpha FF.
    EXPECT_EQ(map.backgroundColor, (MapColor{0x33, 0x66, 0x99, 0xFF}));
    EXPECT_EQ(map.parallaxOrigin, (MapPoint{4.0f, 2.0f}));
    // Every property type.
    EXPECT_EQ(map.properties.GetString("s"), "hi");
    EXPECT_EQ(map.properties.GetInt("i"), 42);
    EXPECT_EQ(map.properties.GetFloat("f"), 2.5);
    EXPECT_TRUE(map.properties.GetBool("b"));
    // "#80ff0000" has 80 as its alpha, which MapColor holds last.
    EXPECT_EQ(map.properties.GetColor("c"), (MapColor{0xFF, 0, 0, 0x80}));
    EXPECT_EQ(map.properties.GetString("file"), "music/a.ogg");
    // An object property holds the id of an object and is read as an integer.
    EXPECT_EQ(map.properties.GetInt("obj"), 7);
    const Property* spawn = map.properties.Find("spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->className, "Spawn");
    EXPECT_EQ(spawn->members.GetInt("count"), 3);
    EXPECT_EQ(spawn->members.GetString("who"), "x");

    // The sheet: margin and spacing place each tile; the animation and collision shapes.
    ASSERT_EQ(map.tilesets.size(), 2u);
    const Tileset& terrain = map.tilesets[0];
    // Tile 3 is in column 1 and row 1 of the sheet: 1 + 1 * (8 + 2) = 11 both ways.
    EXPECT_EQ(terrain.tiles[3].region, (MapRect{11, 11, 8, 8}));
    EXPECT_EQ(terrain.tiles[2].animation.size(), 2u);
    ASSERT_EQ(terrain.tiles[0].shapes.size(), 1u);
    EXPECT_EQ(terrain.tiles[0].shapes[0].width, 6.0f);
    // The collection: ids 0 and 3, GIDs 5 to 8, 6 and 7 without a tile.
    EXPECT_EQ(map.FindTile(8)->properties.GetFloat("light"), 0.75);
    EXPECT_EQ(map.FindTile(6), nullptr);
    // The tileset names a bare "crate.png"; the reader has to join it to the folder and normalise
    // it.
    EXPECT_EQ(map.FindTile(5)->image,
              (folder.Path() / "crate.png").lexically_normal().generic_string());

    // The group's values reach its layer.
    const MapLayer* ground = map.FindLayer("ground");
    // The ground layer sets no offset, tint or parallax of its own and is fully opaque, so these
    // values can come only from the group around it.
    EXPECT_EQ(ground->shownOffset, (MapPoint{2.0f, 3.0f}));
    EXPECT_EQ(ground->shownOpacity, 0.5f);
    EXPECT_EQ(ground->shownTint, (MapColor{0x80, 0x80, 0xFF, 0xFF}));
    EXPECT_EQ(ground->shownParallax, (MapPoint{0.5f, 1.0f}));
    EXPECT_EQ(ground->className, "floor");
}

TEST_F(MapReaderTest, ReadsEveryObjectShape)
{
    const TileMap map = ReadOrFail(TmjMap({}), "map.tmj");
    const MapLayer* things = map.FindLayer("things");
    ASSERT_NE(things, nullptr);
    // In the order of the objects' ids, 1 to 7, as the map lists them.
    const ObjectShape shapes[] = {ObjectShape::Rectangle, ObjectShape::Ellipse,  ObjectShape::Point,
                                  ObjectShape::Polygon,   ObjectShape::Polyline, ObjectShape::Tile,
                                  ObjectShape::Text};
    ASSERT_EQ(things->objects.size(), std::size(shapes));
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        EXPECT_EQ(things->objects[i].shape, shapes[i]) << i;
    }
    // Points stay relative to their object: the hill stands at (5, 5), yet its third point reads
    // as (2, -3).
    EXPECT_EQ(things->objects[3].points[2], (MapPoint{2.0f, -3.0f}));
    EXPECT_EQ(things->objects[4].points[1], (MapPoint{6.0f, 2.5f}));
    const MapObject& crate = things->objects[5];
    // The written gid is 2147483653, or 0x80000005: the top bit is the horizontal flip and 5 is
    // left as the GID.
    EXPECT_EQ(crate.tile.Gid(), 5u);
    EXPECT_TRUE(crate.tile.FlippedHorizontally());
    EXPECT_EQ(crate.rotation, 90.0f);
    const MapObject& sign = things->objects[6];
    EXPECT_EQ(sign.text.text, "Hello");
    EXPECT_TRUE(sign.text.wrap);
    EXPECT_EQ(sign.text.horizontalAlign, "center");
    EXPECT_EQ(sign.text.color, (MapColor{0, 0xFF, 0, 0xFF}));
    EXPECT_FALSE(sign.visible);
}

TEST_F(MapReaderTest, SaysWhatIsSolid)
{
    const TileMap map = ReadOrFail(TmjMap({}), "map.tmj");
    const MapLayer& ground = *map.FindLayer("ground");
    // GID 2 is tile 1, marked solid; GID 1 is not.
    EXPECT_TRUE(map.IsSolid(ground, ground.CellAt(1, 0)));
    EXPECT_TRUE(map.IsSolid(ground, ground.CellAt(0, 1))); // flipped, still solid
    EXPECT_FALSE(map.IsSolid(ground, ground.CellAt(0, 0)));
    EXPECT_FALSE(map.IsSolid(ground, ground.CellAt(3, 1))); // empty
    const MapLayer& things = *map.FindLayer("things");
    EXPECT_TRUE(map.IsSolid(things, things.objects[0]));  // class "solid"
    EXPECT_FALSE(map.IsSolid(things, things.objects[1])); // nothing says so
    EXPECT_FALSE(map.IsSolid(things, things.objects[5])); // its property says not
    const MapRectF cell = map.CellBounds(ground, 1, 2);
    // Column 1 and row 2 of 8-pixel cells start at (8, 16), and the group's offset of (2, 3) moves
    // them to (10, 19).
    EXPECT_EQ(cell, (MapRectF{10.0f, 19.0f, 8.0f, 8.0f}));
    // The same cells as a collision grid, placed where the layer is.
    const SolidCellGrid grid = map.SolidCells(ground);
    // Stops here if the grid has the wrong width, as the loop below relies on four columns.
    ASSERT_EQ(grid.Columns(), 4);
    EXPECT_EQ(grid.Origin().x, 2.0f);
    EXPECT_EQ(grid.Origin().y, 3.0f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(grid.IsSolid(i % 4, i / 4), map.IsSolid(ground, ground.CellAt(i % 4, i / 4)))
            << i;
    }
    // A layer of objects has no cells, so its grid is empty.
    EXPECT_EQ(map.SolidCells(things).Columns(), 0);
}

// reason is a piece the message has to contain; an empty one accepts whatever message there is.
struct BadMap {
    const char* label;
    std::string text;
    const char* reason;
};

// Replaces the first match alone, so the pattern must be long enough to land in the right place. A
// pattern that is not found fails the test, or a change to the map's text would leave a case
// feeding in an undamaged map.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Writes the opening text depth times and then the closing text as often: depth 3 with brackets
// gives "[[[]]]".
std::string Nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

TEST_F(MapReaderTest, RefusesHostileAndDamagedMaps)
{
    const std::string json = TmjMap({});
    const std::string xml = TmxMap({});
    // 16 MiB of zeros in a few kilobytes, for a layer of 12 cells.
    const std::string bomb = Base64(Compressed(std::string(std::size_t{16} << 20, '\0'), "zlib"));
    // Several rows sit just past a limit. The last tile is GID 5 + 3 = 8, so 9 is the first
    // refused; 65536 x 32768 is 2^31, one more than a signed 32-bit count can hold; 4096 x 4097 is
    // one row over 16777216. The size patterns run on to "x":0 or the closing bracket so that they
    // match the layer and not the map, whose size is the same. The number 1e999 is too large for a
    // double.
    const BadMap cases[] = {
        {"GID past the tilesets (JSON)", Replaced(json, "[1,2,3,4,", "[1,2,3,9,"),
         "GID 9 is past every tileset"},
        {"GID past the tilesets (XML)", Replaced(xml, "1,\n2,\n3,\n4,", "1,\n2,\n3,\n913,"),
         "GID 913 is past every tileset"},
        {"2^31 cells",
         Replaced(json, R"("width":4,"height":3,"x":0)", R"("width":65536,"height":32768,"x":0)"),
         "a tile layer of 2147483648 cells"},
        {"4096 x 4097 cells",
         Replaced(xml, R"(width="4" height="3">)", R"(width="4096" height="4097">)"),
         "more than 16777216"},
        {"tileset that is the map", Replaced(json, "props.tsj", "map.tmj"), "not a tileset"},
        {"absolute tileset path", Replaced(json, "props.tsj", "/etc/passwd"), "empty or absolute"},
        {"zlib bomb",
         Replaced(Replaced(json,
                           R"("data":[1,2,3,4,2147483650,1073741827,536870916,0,5,0,3221225480,1])",
                           "\"data\":\"" + bomb + "\""),
                  R"("name":"ground",)",
                  R"("name":"ground","encoding":"base64","compression":"zlib",)"),
         "does not hold exactly its cells"},
        {"deep JSON", "{\"a\":" + Nested("[", "]", 100) + "}", "nested deeper"},
        {"deep groups", Replaced(xml, "<group ", Nested("<group>", "</group>", 80) + "<group "),
         "nested deeper"},
        {"missing tileset file", Replaced(xml, "props.tsx", "gone.tsx"), "gone.tsx"},
        {"isometric", Replaced(json, "orthogonal", "isometric"), "orthogonal maps only"},
        {"staggered", Replaced(xml, "orthogonal", "staggered"), "orthogonal maps only"},
        {"cut short (JSON)", json.substr(0, json.size() / 2), "not JSON"},
        {"cut short (XML)", xml.substr(0, xml.size() / 2), "not XML"},
        {"too few CSV cells", Replaced(xml, "3221225480,\n1", "3221225480"), "11 GIDs for 12"},
        {"template", Replaced(json, R"({"id":3,"name":"spawn",)", R"({"id":3,"template":"t.tx",)"),
         "templates"},
        {"NaN position", Replaced(json, R"("x":3,"y":4,"point")", R"("x":1e999,"y":4,"point")"),
         ""},
        {"neither format", "PK\x03\x04", "neither"},
    };
    for (const BadMap& row : cases) {
        SCOPED_TRACE(row.label);
        TileMap map;
        std::string reason;
        // A search that finds nothing gives the largest size_t, so JSON, which has no '<', counts
        // as JSON, and XML does not. Text with neither character compares equal and goes in as
        // map.tmx.
        const bool isJson = row.text.find('{') < row.text.find('<');
        EXPECT_FALSE(Read(row.text, isJson ? "map.tmj" : "map.tmx", map, reason));
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
        // Needed beside the search above, because an empty row.reason is found in an empty message
        // too.
        EXPECT_FALSE(reason.empty());
    }
}

// A null joined means that the path has to be refused.
struct JoinCase {
    const char* from;
    const char* path;
    const char* joined;
};

TEST(MapReaderPaths, JoinWithinTheGamesFolderOnly)
{
    // The path starts from the folder of from, and each ".." drops one folder: from maps/a,
    // "./../b/./x.tsj" goes to maps, then maps/b, and gives maps/b/x.tsj. A relative start may not
    // climb above itself, so "../../x.png" from maps is refused, while under an absolute start the
    // climb stops at the root and gives "/x.png". "(memory)" has no folder part, so names join to
    // nothing.
    const JoinCase cases[] = {
        {"maps/level.tmj", "tiles.tsx", "maps/tiles.tsx"},
        {"maps/level.tmj", "../art/tiles.png", "art/tiles.png"},
        {"maps/a/level.tmj", "./../b/./x.tsj", "maps/b/x.tsj"},
        {"(memory)", "art/x.png", "art/x.png"},
        {"/games/maps/level.tmx", "../../../x.png", "/x.png"},
        {"maps/level.tmj", "../../x.png", nullptr},
        {"level.tmj", "../x.png", nullptr},
        {"(memory)", "../x.png", nullptr},
        {"maps/level.tmj", "/etc/passwd", nullptr},
        {"maps/level.tmj", "C:/x.png", nullptr},
        {"maps/level.tmj", "", nullptr},
        {"maps/level.tmj", "..", nullptr},
    };
    for (const JoinCase& row : cases) {
        SCOPED_TRACE(std::string(row.from) + " + " + row.path);
        std::string joined;
        std::string reason;
        EXPECT_EQ(MapReader::JoinPath(row.from, row.path, joined, reason), row.joined != nullptr);
        if (row.joined != nullptr) {
            EXPECT_EQ(joined, row.joined);
        } else {
            EXPECT_FALSE(reason.empty());
        }
    }
}

} // namespace
