// Tile maps against raw SDL3 and the libraries, in one run, paired, on SDL's software renderer
// (dummy video driver), a 640 x 368 view of 16-pixel tiles (40 x 23 of them):
//   - a 1000 x 1000 map through the camera: the engine's ms per frame, at zoom 1 and turned at a
//     fractional zoom;
//   - 4 layers of 256 x 256: the frame against raw SDL drawing just the visible tiles from one
//     texture (SDL_RenderTexture a tile), and against raw SDL drawing every tile;
//   - loading that 4-layer map as .tmj with zlib data, against nlohmann-json parsing the same bytes
//     plus zlib inflating its layers; and loading the 1000 x 1000 map (CSV).
// Each frame ends with one pixel read back, which makes SDL carry the frame's drawing out.
//   pinewhistle_tilemap_bench [large|layers]   (both parts unless one is named)
#include "PairedRatio.h"
#include "PictureBytes.h"
#include "TempDirectory.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/tiles/TileMapManager.h"
#include "pinewhistle/tiles/TileMapView.h"

#include <SDL3/SDL.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 368;
constexpr int kTile = 16;
// MapJson writes the sheet's figures out as literals (8 tiles, 128 x 16 pixels), so a change here
// or to kTile has to be made there too.
constexpr int kSheetTiles = 8;
constexpr int kRounds = 9;

// Packs three bytes into 24 bits and cuts them into four digits, padding a short last group with
// '='. The bytes 4D 61 give the digits 19, 22 and 4, so the text is "TWE=".
std::string Base64(const std::string& bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Through unsigned char first, or a byte from 0x80 up could be sign-extended and overwrite
        // the neighbouring bits.
        std::uint32_t bits = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        bits |= i + 1 < bytes.size()
                    ? static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8
                    : 0u;
        bits |= i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
        text += kDigits[(bits >> 18) & 63];
        text += kDigits[(bits >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(bits >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[bits & 63] : '=';
    }
    return text;
}

// Collects six bits a digit and hands out a byte whenever eight are held. "TWE=" holds 12 bits
// after two digits and yields 4D, then 10 bits and yields 61; the last two bits are dropped.
std::vector<unsigned char> Unbase64(const std::string& text)
{
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const std::size_t value = kDigits.find(c);
        // Skips the padding, and with it any other character outside the alphabet, without
        // reporting it.
        if (value == std::string_view::npos) {
            continue;
        }
        // Bits already handed out move up and fall off the top of the unsigned value, so they need
        // no clearing; the mask below hides those still there.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<unsigned char>((bits >> held) & 0xFFu));
        }
    }
    return bytes;
}

// Gids run from 1 to 8 and leave out 0, Tiled's empty cell, so each cell has a tile to draw and
// the raw side can subtract 1 without a check. The fixed seed gives the same cells on each run of
// the program.
std::vector<std::uint32_t> RandomCells(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> gid(1, kSheetTiles);
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(count));
    for (std::uint32_t& cell : cells) {
        cell = gid(random);
    }
    return cells;
}

std::string ZlibData(const std::vector<std::uint32_t>& cells)
{
    std::string raw(cells.size() * 4, '\0');
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (int b = 0; b < 4; ++b) {
            // Writes each cell as four bytes, lowest first, whatever the machine's own order: gid
            // 5 becomes 05 00 00 00.
            raw[i * 4 + static_cast<std::size_t>(b)] =
                static_cast<char>((cells[i] >> (8 * b)) & 0xFF);
        }
    }
    // The worst-case size for this input. compress then replaces it with the real length, and the
    // resize cuts the unused tail off before encoding.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    packed.resize(size);
    return Base64(packed);
}

// Builds a square orthogonal map with one tileset, sheet.png, named relative to the map; Bench
// writes both into the same folder. With zlib the cells are base64 text, otherwise a plain array
// of numbers.
std::string MapJson(int side, int layers, bool zlib)
{
    std::string text = R"({"orientation":"orthogonal","width":)" + std::to_string(side) +
                       R"(,"height":)" + std::to_string(side) +
                       R"(,"tilewidth":16,"tileheight":16,"tilesets":[{"firstgid":1,"name":"t",)"
                       R"("image":"sheet.png","imagewidth":128,"imageheight":16,"tilewidth":16,)"
                       R"("tileheight":16,"columns":8,"tilecount":8}],"layers":[)";
    for (int layer = 0; layer < layers; ++layer) {
        // The layer's index is the seed, so the layers differ from one another.
        const std::vector<std::uint32_t> cells =
            RandomCells(side * side, static_cast<unsigned>(layer));
        text += layer == 0 ? "" : ",";
        text += R"({"type":"tilelayer","name":"l)" + std::to_string(layer) + R"(","width":)" +
                std::to_string(side) + R"(,"height":)" + std::to_string(side) + ",";
        if (zlib) {
            text +=
                R"("encoding":"base64","compression":"zlib","data":")" + ZlibData(cells) + "\"}";
        } else {
            text += R"("data":[)";
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0) {
                    text += ',';
                }
                text += std::to_string(cells[i]);
            }
            text += "]}";
        }
    }
    return text + "]}";
}

RgbaPixels SheetPixels()
{
    // 128 x 16 pixels at 4 bytes each, 8192 bytes.
    RgbaPixels pixels(static_cast<std::size_t>(kTile * kSheetTiles * kTile) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The column within the row. It stays below 128, so doubling it still fits a byte; pixel
        // 130 lies at x = 2 and gets red 4, green 253, blue 130. The alpha of 255 keeps the tiles
        // opaque.
        const std::size_t x = (i / 4) % (kTile * kSheetTiles);
        pixels[i] = static_cast<std::uint8_t>(x * 2);
        pixels[i + 1] = static_cast<std::uint8_t>(255 - x);
        pixels[i + 2] = static_cast<std::uint8_t>((i / 4) % 256);
        pixels[i + 3] = 255;
    }
    return pixels;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anyone reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The mean over all runs, not a median, so a slow first run counts in full. The calls go through a
// std::function, whose cost is tiny beside a frame or a load.
double MillisecondsOf(const std::function<void()>& run, int times)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        run();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           times;
}

// The frame's end as both sides make it: one pixel read back.
void ReadOnePixel(SDL_Renderer* renderer)
{
    const SDL_Rect one{0, 0, 1, 1};
    // The surface returned belongs to the caller, and SDL_DestroySurface ignores null, so a failed
    // read needs no check.
    SDL_DestroySurface(SDL_RenderReadPixels(renderer, &one));
}

// Owns the SDL setup, the engine's managers and a raw texture of the same sheet, so both sides of
// each ratio draw the same pixels with one renderer.
class Bench {
public:
    Bench()
    {
        // The hint has to be set before SDL_Init, which picks the video driver.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", kViewWidth, kViewHeight, 0);
        if (!renderer.Init(window)) {
            std::exit(1);
        }
        // The order follows the dependencies: the images need the renderer, and the maps need the
        // images.
        images = std::make_unique<pw::ImageManager>(renderer.GetSDLRenderer());
        maps = std::make_unique<pw::TileMapManager>(*images);
        const RgbaPixels sheet = SheetPixels();
        WriteFile(folder.Path() / "sheet.png", EncodedPng(kTile * kSheetTiles, kTile, sheet));
        // The surface wraps the sheet's memory without copying it, so the sheet must outlive it.
        // The cast is there because SDL takes a non-const pointer, though the surface is only read
        // from here.
        SDL_Surface* surface =
            SDL_CreateSurfaceFrom(kTile * kSheetTiles, kTile, SDL_PIXELFORMAT_ABGR8888,
                                  const_cast<std::uint8_t*>(sheet.data()), kTile * kSheetTiles * 4);
        rawSheet = SDL_CreateTextureFromSurface(renderer.GetSDLRenderer(), surface);
        SDL_DestroySurface(surface);
    }

    ~Bench()
    {
        // Undoes the constructor backwards: the texture goes before its renderer, the maps before
        // the images they refer to, and the window before SDL_Quit. It is done by hand because
        // members are destroyed only after this body, when SDL is already shut down.
        SDL_DestroyTexture(rawSheet);
        maps.reset();
        images.reset();
        renderer.Destroy();
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        WriteFile(folder.Path() / name, text);
        return (folder.Path() / name).string();
    }

    // An empty part runs both. A name that matches neither runs nothing and prints nothing.
    void Run(const std::string& part)
    {
        if (part.empty() || part == "large") {
            LargeMap();
        }
        if (part.empty() || part == "layers") {
            FourLayers();
        }
    }

private:
    void LargeMap()
    {
        const std::string path = Write("large.tmj", MapJson(1000, 1, false));
        // The mean of three loads under the same name; the results are discarded, as the last one
        // is fetched by name below.
        const double loadMs =
            MillisecondsOf([&] { static_cast<void>(maps->Load("large", path)); }, 3);
        pw::TileMapView view(maps->Get("large"));
        pw::Camera2D camera;
        // The middle of a map 16,000 pixels wide and high. The view's top edge falls at 7816,
        // half-way through row 488, so 24 rows are touched rather than 23.
        camera.SetPosition({8000.0f, 8000.0f});
        camera.SetOrigin({kViewWidth / 2.0f, kViewHeight / 2.0f});
        // Captures the camera by reference, so the zoom and rotation set further down apply to the
        // second measurement without a new lambda.
        const auto frame = [&] {
            renderer.Clear();
            renderer.SetCamera(camera);
            view.Draw(renderer, 0.0);
            renderer.ClearCamera();
            ReadOnePixel(renderer.GetSDLRenderer());
        };
        const double straightMs = MillisecondsOf(frame, 200);
        camera.SetZoom(1.37f);
        camera.SetRotation(17.0f);
        const double turnedMs = MillisecondsOf(frame, 100);
        std::printf("1000 x 1000 map (CSV .tmj, %.1f MB): load %.1f ms\n",
                    static_cast<double>(std::filesystem::file_size(path)) / 1e6, loadMs);
        // The tile count is that of the last frame drawn, the turned one.
        std::printf("1000 x 1000 map, 640 x 368 view: %.3f ms a frame at zoom 1, %.3f ms at zoom "
                    "1.37 turned 17 degrees (%zu tiles sent)\n",
                    straightMs, turnedMs, view.LastTileCount());
    }

    void FourLayers()
    {
        const std::string json = MapJson(256, 4, true);
        const std::string path = Write("four.tmj", json);
        // Loaded outside the timing, as the frames below need the map; without it there is nothing
        // to compare.
        if (!maps->Load("four", path)) {
            std::exit(1);
        }
        const auto map = maps->Get("four");
        pw::TileMapView view(map);
        pw::Camera2D camera;
        // The view's corner on a cell's, as raw SDL draws it: columns 108 to 147, rows 117 to 139.
        camera.SetPosition({2048.0f, 2056.0f});
        camera.SetOrigin({kViewWidth / 2.0f, kViewHeight / 2.0f});
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        const auto engine = [&] {
            renderer.Clear();
            renderer.SetCamera(camera);
            view.Draw(renderer, 0.0);
            renderer.ClearCamera();
            ReadOnePixel(sdl);
        };
        // Raw SDL: the same cells' tiles, from one texture, a call each.
        const auto raw = [&](int firstColumn, int firstRow, int columns, int rows) {
            SDL_RenderClear(sdl);
            for (const pw::MapLayer& layer : map->layers) {
                for (int row = firstRow; row < firstRow + rows; ++row) {
                    for (int column = firstColumn; column < firstColumn + columns; ++column) {
                        // Gids start at 1 and the sheet is a single row, so gid 5 reads its tile
                        // from x = 64.
                        const std::uint32_t gid = layer.CellAt(column, row).Gid();
                        const SDL_FRect source{static_cast<float>((gid - 1) * kTile), 0, kTile,
                                               kTile};
                        const SDL_FRect target{static_cast<float>((column - firstColumn) * kTile),
                                               static_cast<float>((row - firstRow) * kTile), kTile,
                                               kTile};
                        SDL_RenderTexture(sdl, rawSheet, &source, &target);
                    }
                }
            }
            ReadOnePixel(sdl);
        };
        const int across = kViewWidth / kTile;
        const int down = kViewHeight / kTile;
        // In whole numbers 128 - 40 / 2 is 108 and 128 - 23 / 2 is 117, the corner cell the camera
        // was placed on, so both sides show the same cells.
        const double visible = PairedRatio::Measure(
            engine, [&] { raw(128 - across / 2, 128 - down / 2, across, down); }, kRounds);
        // Three rounds are enough for so slow a side: drawing all cells takes 4 x 65,536 = 262,144
        // calls a frame, against 3,680 for the visible ones.
        const double every = PairedRatio::Measure(
            engine, [&] { raw(0, 0, 256, 256); }, 3);
        std::printf("4 layers of 256 x 256, %d x %d tiles seen: engine / raw SDL (visible tiles) "
                    "%.3f, engine / raw SDL (every tile) %.4f\n",
                    across, down, visible, every);

        // Both sides read the file; the engine also checks every cell and cuts and places the
        // sheet's tiles.
        const auto load = [&] { static_cast<void>(maps->Load("again", path)); };
        const auto libraries = [&] {
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            // No callback, and false turns exceptions off, so bad JSON would come back as a
            // discarded value instead of a throw.
            const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            for (const auto& layer : parsed["layers"]) {
                const std::vector<unsigned char> packed =
                    Unbase64(layer["data"].get_ref<const std::string&>());
                // Four bytes for each of 65,536 cells, 262,144 in all. size goes in as the room
                // available and comes back as the bytes written.
                std::vector<unsigned char> out(256 * 256 * 4);
                uLongf size = static_cast<uLongf>(out.size());
                uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
            }
        };
        // The engine is the numerator, so a value below 1 means it loads faster than the two
        // libraries together.
        const double loading = PairedRatio::Measure(load, libraries, kRounds);
        std::printf("loading 4 layers of 256 x 256 (.tmj, zlib, %.1f MB): engine / (nlohmann-json "
                    "+ zlib) %.3f\n",
                    static_cast<double>(json.size()) / 1e6, loading);
    }

    SDL_Window* window = nullptr;
    pw::Renderer renderer;
    std::unique_ptr<pw::ImageManager> images;
    std::unique_ptr<pw::TileMapManager> maps;
    SDL_Texture* rawSheet = nullptr;
    // Declared last, so among the members it is destroyed first, after ~Bench's body has released
    // everything that was loaded from it.
    TempDirectory folder;
};

} // namespace

int main(int argc, char** argv)
{
    Bench bench;
    bench.Run(argc > 1 ? argv[1] : "");
    return 0;
}
