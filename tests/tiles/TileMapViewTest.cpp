// Drawing maps through the camera on SDL's software renderer: tiles where their cells are and
// flipped as their GIDs say, no seam between tiles at fractional zooms and turns, only the tiles
// in view sent, animated tiles on the scene's time, a layer's opacity, tint and parallax.
#include "pinewhistle/tiles/TileMapView.h"
#include "DummyRendererTest.h"
#include "PictureBytes.h"
#include "SdlLogCapture.h"
#include "TempDirectory.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/tiles/TileMapManager.h"

#include <memory>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr std::uint32_t kH = 0x80000000u;
constexpr std::uint32_t kV = 0x40000000u;
constexpr std::uint32_t kD = 0x20000000u;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

// A 16 x 16 sheet of four 8 x 8 tiles: white; red, green, blue and yellow quarters; blue; yellow.
std::string SheetPng()
{
    RgbaPixels pixels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int tile = (y / 8) * 2 + x / 8;
            Rgba color = kOpaqueWhite;
            if (tile == 1) {
                const bool right = x % 8 >= 4;
                const bool bottom = y % 8 >= 4;
                color = bottom ? (right ? kYellow : kBlue) : (right ? kGreen : kRed);
            } else if (tile == 2) {
                color = kBlue;
            } else if (tile == 3) {
                color = kYellow;
            }
            const std::size_t at = static_cast<std::size_t>(y * 16 + x) * 4;
            pixels[at] = color.r;
            pixels[at + 1] = color.g;
            pixels[at + 2] = color.b;
            pixels[at + 3] = color.a;
        }
    }
    return EncodedPng(16, 16, pixels);
}

// A one-layer map of width x height cells; layerFields are added to the layer's JSON.
std::string GridMap(int width, int height, const std::vector<std::uint32_t>& cells,
                    const std::string& layerFields = "")
{
    std::string data;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            data += ',';
        }
        data += std::to_string(cells[i]);
    }
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return R"({"orientation":"orthogonal","width":)" + w + R"(,"height":)" + h +
           R"(,"tilewidth":8,"tileheight":8,"tilesets":[{"firstgid":1,"name":"draw",)"
           R"("image":"sheet.png","imagewidth":16,"imageheight":16,"tilewidth":8,"tileheight":8,)"
           R"("columns":2,"tilecount":4,"tiles":[{"id":3,"animation":[{"tileid":2,"duration":100},)"
           R"({"tileid":3,"duration":150}]}]}],"layers":[{"type":"tilelayer","name":"ground",)" +
           layerFields + R"("width":)" + w + R"(,"height":)" + h + R"(,"data":[)" + data + "]}]}";
}

std::vector<std::uint32_t> Filled(int count, std::uint32_t gid)
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(count), gid);
}

class TileMapViewTest : public DummyRendererTest {
protected:
    void SetUp() override
    {
        DummyRendererTest::SetUp();
        images = std::make_unique<ImageManager>(renderer.GetSDLRenderer());
        maps = std::make_unique<TileMapManager>(*images);
        folder.Write("sheet.png", SheetPng());
    }

    void TearDown() override
    {
        maps.reset();
        images.reset();
        DummyRendererTest::TearDown();
    }

    // Loads the map text and makes a view of it.
    TileMapView Loaded(const std::string& text)
    {
        const std::string path = folder.Write("map.tmj", text).generic_string();
        EXPECT_TRUE(maps->Load("map", path));
        return TileMapView(maps->Get("map"));
    }

    // Draws the view over red, through camera.
    void DrawOverRed(TileMapView& view, const Camera2D& camera, double seconds = 0.0)
    {
        renderer.Clear({255, 0, 0, 255});
        renderer.SetCamera(camera);
        view.Draw(renderer, seconds);
        renderer.ClearCamera();
    }

    TempDirectory folder;
    std::unique_ptr<ImageManager> images;
    std::unique_ptr<TileMapManager> maps;
};

struct FlipCase {
    const char* label;
    std::uint32_t flags;
    // What the cell's top-left and top-right quarters show.
    Rgba topLeft;
    Rgba topRight;
};

TEST_F(TileMapViewTest, FlipsAndTurnsAsTheGidSays)
{
    const FlipCase cases[] = {
        {"none", 0, kRed, kGreen},
        {"horizontal", kH, kGreen, kRed},
        {"vertical", kV, kBlue, kYellow},
        {"both", kH | kV, kYellow, kBlue},
        {"diagonal", kD, kRed, kBlue},
        {"quarter turn clockwise", kH | kD, kBlue, kRed},
        {"quarter turn anticlockwise", kV | kD, kGreen, kYellow},
    };
    for (const FlipCase& row : cases) {
        SCOPED_TRACE(row.label);
        TileMapView view = Loaded(GridMap(1, 1, {2 | row.flags}));
        DrawOverRed(view, Camera2D{});
        EXPECT_EQ(PixelAt(2, 2), row.topLeft);
        EXPECT_EQ(PixelAt(6, 2), row.topRight);
        EXPECT_EQ(PixelAt(9, 2), kRed); // nothing past the cell
    }
}

struct SeamCase {
    float zoom;
    float rotation;
    ImageFilter filter;
};

// White tiles over red: any red pixel inside the map is a seam.
TEST_F(TileMapViewTest, NoSeamsAtAnyZoomOrTurn)
{
    const SeamCase cases[] = {
        {1.37f, 0.0f, ImageFilter::Nearest}, {0.73f, 0.0f, ImageFilter::Nearest},
        {2.61f, 0.0f, ImageFilter::Linear},  {1.37f, 17.0f, ImageFilter::Nearest},
        {3.3f, 45.0f, ImageFilter::Linear},  {0.85f, 33.0f, ImageFilter::Linear},
    };
    TileMapView view = Loaded(GridMap(80, 80, Filled(80 * 80, 1)));
    for (const SeamCase& row : cases) {
        SCOPED_TRACE(std::to_string(row.zoom) + " x, " + std::to_string(row.rotation) + " deg");
        ASSERT_TRUE(maps->SetFilter("map", row.filter));
        Camera2D camera;
        camera.SetPosition({320.0f, 320.0f});
        camera.SetOrigin({200.0f, 100.0f});
        camera.SetZoom(row.zoom);
        camera.SetRotation(row.rotation);
        DrawOverRed(view, camera);
        int seams = 0;
        for (const Uint32 word : FrameWords()) {
            // RGBA8888: green and blue below full are red showing through.
            seams += ((word >> 16) & 0xFFu) < 250 || ((word >> 8) & 0xFFu) < 250 ? 1 : 0;
        }
        EXPECT_EQ(seams, 0);
    }
}

TEST_F(TileMapViewTest, SendsOnlyTheTilesInView)
{
    TileMapView view = Loaded(GridMap(400, 400, Filled(400 * 400, 1)));
    Camera2D camera;
    camera.SetPosition({1600.0f, 1600.0f});
    camera.SetOrigin({200.0f, 100.0f});
    DrawOverRed(view, camera);
    // The view shows 50 x 25 cells; the chunks of 16 x 16 that meet the renderer's visible
    // area (a square of the view's longer side) are sent: at most 5 x 5 of 625.
    EXPECT_GE(view.LastTileCount(), 50u * 25u);
    EXPECT_LE(view.LastTileCount(), 5u * 5u * 256u);
    EXPECT_EQ(PixelAt(200, 100), kOpaqueWhite);
}

TEST_F(TileMapViewTest, AnimatedTilesFollowTheSceneTime)
{
    const struct {
        double seconds;
        Rgba shown;
    } cases[] = {{0.0, kBlue},  {0.099, kBlue},  {0.1, kYellow}, {0.249, kYellow},
                 {0.26, kBlue}, {10.1, kYellow}, {-0.1, kYellow}};
    TileMapView view = Loaded(GridMap(1, 1, {4}));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.seconds);
        DrawOverRed(view, Camera2D{}, row.seconds);
        EXPECT_EQ(PixelAt(4, 4), row.shown);
    }
    // A time past every whole millisecond still shows one of the frames.
    for (const double seconds : {1e300, -1e300}) {
        DrawOverRed(view, Camera2D{}, seconds);
        const Rgba shown = PixelAt(4, 4);
        EXPECT_TRUE(shown == kBlue || shown == kYellow) << seconds;
    }
}

// A tile object's (x, y) is its bottom-left corner, which it turns about.
TEST_F(TileMapViewTest, DrawsTileObjectsTurnedAboutTheirCorner)
{
    std::string text = GridMap(1, 1, {0});
    const std::string objects =
        R"(,{"type":"objectgroup","name":"things","objects":[{"id":1,"gid":3,"x":8,"y":8,)"
        R"("width":8,"height":8,"rotation":90}]}]})";
    text.replace(text.size() - 2, 2, objects);
    TileMapView view = Loaded(text);
    DrawOverRed(view, Camera2D{});
    EXPECT_EQ(PixelAt(12, 12), kBlue);
    EXPECT_EQ(PixelAt(12, 4), kRed);
}

TEST_F(TileMapViewTest, OpacityAndTintMultiplyTheTiles)
{
    TileMapView view = Loaded(GridMap(1, 1, {1}, R"("opacity":0.5,"tintcolor":"#ff80ff00",)"));
    renderer.Clear();
    view.Draw(renderer, 0.0);
    const Rgba seen = PixelAt(4, 4);
    EXPECT_NEAR(seen.r, 64, 2);
    EXPECT_NEAR(seen.g, 128, 2);
    EXPECT_EQ(seen.b, 0);
}

TEST_F(TileMapViewTest, ParallaxMovesALayerWithTheCameraByItsShare)
{
    const struct {
        const char* parallax;
        float seenX; // where the cell's left edge is seen once the camera moved 40 right
    } cases[] = {{"1", 160.0f}, {"0", 200.0f}, {"0.5", 180.0f}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.parallax);
        TileMapView view =
            Loaded(GridMap(1, 1, {3}, std::string(R"("parallaxx":)") + row.parallax + ","));
        Camera2D camera;
        camera.SetOrigin({200.0f, 100.0f});
        camera.SetPosition({40.0f, 0.0f});
        DrawOverRed(view, camera);
        const int x = static_cast<int>(row.seenX);
        EXPECT_EQ(PixelAt(x + 1, 101), kBlue);
        EXPECT_EQ(PixelAt(x - 1, 101), kRed);
    }
}

TEST_F(TileMapViewTest, ARefusedMapLeavesTheEarlierOneDrawing)
{
    TileMapView view = Loaded(GridMap(1, 1, {3}));
    SdlLogCapture log;
    const std::string bad = folder.Write("bad.tmj", GridMap(1, 1, {77})).generic_string();
    EXPECT_FALSE(maps->Load("map", bad));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Tile map \"map\" not loaded from " + bad +
                                     ": layer \"ground\": GID 77 is past every tileset");
    DrawOverRed(view, Camera2D{});
    EXPECT_EQ(PixelAt(4, 4), kBlue);
    const std::string text = GridMap(1, 1, {2});
    EXPECT_FALSE(maps->LoadFromMemory("other", AsBytes(text))); // its sheet is beside no file
    EXPECT_EQ(maps->Get("other"), nullptr);
}

TEST_F(TileMapViewTest, UnloadingAMapGivesItsPicturesBack)
{
    TileMapView view = Loaded(GridMap(1, 1, {3}));
    EXPECT_TRUE(maps->Unload("map"));
    DrawOverRed(view, Camera2D{});
    EXPECT_EQ(PixelAt(4, 4), kRed);
    EXPECT_FALSE(maps->Unload("map"));
}

} // namespace
