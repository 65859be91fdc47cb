/// @class pinewhistle::ImageManager
/// Named pictures for one SDL renderer, in the pattern of the font registry: each file is read
/// once, decoded once (by stb_image, compiled into the engine) and placed on the renderer's
/// textures, then found by name as an ImageHandle and drawn with Renderer::DrawImage.
///
/// A game uses the engine's registry, Engine::GetImages(), made once the renderer exists and
/// released before it. The constructor stays public for tools and tests that draw on a renderer
/// of their own.
///
/// Formats: PNG (every colour type and bit depth, interlaced, palette with transparency), JPEG
/// (baseline and progressive), BMP, TGA and the first frame of a GIF. Every picture becomes four
/// bytes per pixel, r, g, b, a with straight alpha. Anything else (PSD, HDR, PNM, WebP, ...) is
/// refused as a format the engine does not read.
///
/// Packing: pictures of at most kLargestPackedSide pixels a side share texture pages of the
/// renderer (every ImageManager drawing for it shares them), each with a one-pixel gutter that
/// repeats its edge, so that pictures drawn one after another from one page make one batch of
/// SDL's renderer and linear filtering never samples a neighbour. A larger picture gets a
/// texture of its own. A page is given back when its last picture goes; the space of a picture
/// that goes is packed again, and the pictures of a sparse page move to the others. The pages
/// are counted with the glyph pages by the renderer's one atlas budget
/// (TextRenderer::GetAtlasUsage reports them) but never released by its memory limit. When the
/// renderer's device is reset or lost (SDL_EVENT_RENDER_DEVICE_RESET / _LOST), the next draw,
/// of a picture or a text, makes every page again and uploads it from the pictures' pixels.
///
/// Refusals: a registry without a renderer (the engine's before Init and after Shutdown), a
/// path that is no regular file, a file of kMaxFileBytes or more, a damaged or truncated
/// picture, an unknown format, zero width or height, a side longer than the renderer's largest
/// texture (Renderer::MaxTextureSize) or more than kMaxDecodedBytes of decoded pixels. The last
/// two are decided from the picture's header before anything is decoded. Each is one line in
/// SDL's log naming the picture, the file or "(memory)" and why ("Image "hero" not loaded from
/// (memory): not a picture the engine reads ..."), the answer false, and the registry as it
/// was: an earlier picture of that name stays. Relative paths follow EngineSettings::assetRoot.
///
/// Ownership: the renderer is not owned and must outlive the registry's drawing; if it is
/// destroyed first, its pictures keep their pixels and draw nothing. Handles share the records
/// with the registry: a handle stays safe after its name is unloaded or the registry destroyed,
/// and then draws nothing (see ImageHandle).
#pragma once

#include "pinewhistle/core/FileLimits.h"
#include "pinewhistle/core/LoadedFiles.h"
#include "pinewhistle/graphics/images/Image.h"
#include "pinewhistle/graphics/images/ImageHandle.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace pinewhistle {

struct DecodedImage;

class ImageManager {
public:
    /// Pictures will be placed on textures of this renderer, which is not owned.
    explicit ImageManager(SDL_Renderer* targetRenderer);
    /// Gives every picture's place on the renderer's textures back; handles still held then
    /// draw nothing.
    ~ImageManager();
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    /// Reads the file whole and registers its picture under name, replacing an earlier picture
    /// of that name in place (its handles then draw the new one). See the class comment for
    /// what is refused and how.
    [[nodiscard]] bool Load(const std::string& name, const std::string& path);
    /// Registers the picture held in bytes (copied, not kept) under name, as Load does; the log
    /// line names it "(memory)".
    [[nodiscard]] bool LoadFromMemory(const std::string& name,
                                      std::span<const unsigned char> bytes);
    /// Registers a picture of width × height RGBA pixels (four bytes each, straight alpha, rows
    /// top to bottom without padding; copied, not kept) under name, as Load does: for pictures
    /// a game or a module makes or cuts from another (a tile map's tiles). Refused like a file
    /// of that size, or when rgba holds another number of bytes; the log line names it
    /// "(pixels)".
    [[nodiscard]] bool LoadFromPixels(const std::string& name, int width, int height,
                                      std::span<const std::uint8_t> rgba);
    /// The handle of the picture loaded under name; the empty handle, after one line in SDL's
    /// log the first time the name is asked for ("Image "hero" not found: ..."), when there is
    /// none.
    ImageHandle Get(const std::string& name) const;
    /// Gives the picture's pixels and its place on the textures back; its handles then draw
    /// nothing. False when no picture is loaded under name.
    bool Unload(const std::string& name);
    /// Samples the picture with filter from its next draw on; false (one line in SDL's log)
    /// when no picture has that name or no texture could be made for it, the old filter kept.
    [[nodiscard]] bool SetFilter(const std::string& name, ImageFilter filter);
    /// The pictures now loaded from files, each with its path: what the engine's asset reload
    /// watches (EngineSettings::reloadAssets).
    const LoadedFiles& GetLoadedFiles() const { return files; }

    /// 256 MiB: no picture file is read from this size on.
    static constexpr std::uintmax_t kMaxFileBytes = FileLimits::kPicture;
    /// 256 MiB: no picture is decoded that would take more memory than this.
    static constexpr std::size_t kMaxDecodedBytes = std::size_t{256} << 20;
    /// 512: a picture with no longer side shares a texture page with others.
    static constexpr int kLargestPackedSide = 512;

private:
    bool HasRenderer(const std::string& name, const std::string& source) const;
    bool Register(const std::string& name, const std::string& source, const std::uint8_t* bytes,
                  std::size_t size);
    bool Place(const std::string& name, const std::string& source, DecodedImage& decoded);

    SDL_Renderer* renderer;
    // A name's record stays once unloaded, empty, so that its handles follow a later load.
    std::unordered_map<std::string, std::shared_ptr<Image>> images;
    // The names Get has reported missing, each once.
    mutable std::unordered_set<std::string> reportedMissing;
    LoadedFiles files;
};

} // namespace pinewhistle
