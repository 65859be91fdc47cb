// Tile pictures: files read through the engine's asset paths, decoded within the renderer's
// limits, each tile's pixels copied out and registered as a picture of its own.
#include "tiles/TilePictures.h"

#include "graphics/images/ImageDecoder.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/tiles/MapLimits.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"

#include <cstring>

namespace pinewhistle::TilePictures {

namespace {

// The file is read and decoded in one condition, so whichever step fails first leaves its cause in
// why. The reason names the path as the map gives it, while the file is opened under the resolved
// one.
bool Decode(const std::string& path, DecodedImage& decoded, std::string& reason)
{
    std::vector<unsigned char> bytes;
    std::string why;
    const std::string resolved = AssetPaths::Resolve(path);
    const ImageDecoder::Limits limits{Renderer::kMaxTextureSide, ImageManager::kMaxDecodedBytes};
    if (!ReadRegularFile(resolved, ImageManager::kMaxFileBytes, bytes, why) ||
        !ImageDecoder::Decode(bytes.data(), bytes.size(), limits, decoded, why)) {
        reason = "picture " + path + ": " + why;
        return false;
    }
    return true;
}

// The region's pixels out of a picture whose pixels are width across.
std::vector<std::uint8_t> Cut(const DecodedImage& picture, const MapRect& region)
{
    // Four bytes for each pixel, with no padding between rows.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(region.width) *
                                     static_cast<std::size_t>(region.height) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(region.width) * 4;
    for (int row = 0; row < region.height; ++row) {
        // The byte offset of the row's first pixel in the whole picture. In a picture 64 across, a
        // region at x 16, y 32 starts its row 0 at (32 * 64 + 16) * 4 = 8256.
        const std::size_t from =
            (static_cast<std::size_t>(region.y + row) * static_cast<std::size_t>(picture.width) +
             static_cast<std::size_t>(region.x)) *
            4;
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rowBytes,
                    picture.pixels.get() + from, rowBytes);
    }
    return pixels;
}

bool RegisterTile(ImageManager& images, const DecodedImage& picture, TileInfo& tile,
                  const std::string& name, std::vector<std::string>& names, std::string& reason)
{
    const MapRect& region = tile.region;
    // Cut copies without looking at the picture's size, so the region's right and bottom edges are
    // compared with it here first.
    if (region.width <= 0 || region.height <= 0 || region.x + region.width > picture.width ||
        region.y + region.height > picture.height) {
        reason = "tile " + std::to_string(tile.id) + " reaches past its picture";
        return false;
    }
    // Noted before the load is tried, so the caller's clean-up covers this name whether or not the
    // load succeeds.
    names.push_back(name);
    if (!images.LoadFromPixels(name, region.width, region.height, Cut(picture, region))) {
        reason = "tile " + std::to_string(tile.id) + " could not be placed on a texture";
        return false;
    }
    tile.picture = images.Get(name);
    return true;
}

bool RegisterTileset(ImageManager& images, Tileset& tileset, const std::string& prefix,
                     std::vector<std::string>& names, std::string& reason)
{
    DecodedImage sheet;
    // A tileset with an image of its own is one sheet, decoded once for all its tiles. Without one
    // it is a collection, and sheet stays unfilled.
    if (!tileset.image.empty() && !Decode(tileset.image, sheet, reason)) {
        return false;
    }
    for (TileInfo& tile : tileset.tiles) {
        // The GID is the tileset's first GID plus the tile's own id: first GID 101 and id 4 under
        // "cave#3#" give "cave#3#105".
        const std::string name =
            prefix + std::to_string(tileset.firstGid + static_cast<std::uint32_t>(tile.id));
        // Declared inside the loop, so a collection holds only one decoded picture at a time.
        DecodedImage own;
        if (tileset.image.empty()) {
            if (!Decode(tile.image, own, reason)) {
                return false;
            }
            // The decoded size replaces any size the map file declared, so a collection tile
            // always covers its whole picture.
            tile.region = {0, 0, own.width, own.height};
        }
        if (!RegisterTile(images, tileset.image.empty() ? own : sheet, tile, name, names, reason)) {
            reason = "tileset \"" + tileset.name + "\": " + reason;
            return false;
        }
    }
    return true;
}

} // namespace

bool Register(ImageManager& images, TileMap& map, const std::string& prefix,
              std::vector<std::string>& names, std::string& reason)
{
    for (Tileset& tileset : map.tilesets) {
        if (!RegisterTileset(images, tileset, prefix, names, reason)) {
            return false;
        }
    }
    return true;
}

} // namespace pinewhistle::TilePictures
