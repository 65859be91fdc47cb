// The textures one SDL renderer draws pictures from: shared pages for small pictures (each with
// a one-pixel gutter repeating its edge), a texture of its own for each larger one. The space of
// a picture that goes is packed again; when two pages of a filter are less than half full, the
// pictures of the emptier move to the others (their pixels are kept), so that the pages hold
// about twice the pictures' cells plus one page at most (more only while the others have no room
// for a picture that would move). The atlas belongs to the renderer: it is made on first use,
// kept in the renderer's properties and destroyed with it, so every ImageManager of that
// renderer shares its pages. The renderer's AtlasBudget counts the pages beside the glyph pages
// (never releasing them: pictures are live assets), and after a device reset or loss makes every
// texture again, which the atlas fills from the pictures' pixels.
#pragma once

#include "graphics/atlas/AtlasBudget.h"
#include "graphics/atlas/AtlasTexture.h"
#include "pinewhistle/graphics/images/Image.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pinewhistle {

class ImageAtlas final : public AtlasBudget::Owner {
public:
    struct Page;
    // Where a picture will go, reserved but not yet given to its Image.
    struct Slot {
        Page* page = nullptr;
        SDL_Point corner{0, 0};
        int width = 0;
        int height = 0;
    };

    struct Usage {
        int sharedPages = 0;
        int ownTextures = 0;
        int pictures = 0;
        // In RGBA bytes: what the textures hold, what the pictures drawn from them have, and
        // what their cells on the shared pages take (gutters included).
        std::size_t textureBytes = 0;
        std::size_t pictureBytes = 0;
        std::size_t cellBytes = 0;
    };

    // The renderer's atlas, made on first use; null (SDL's error set) when the renderer has no
    // properties to keep it in.
    static ImageAtlas* Of(SDL_Renderer* renderer);
    // The renderer's atlas if it has one yet, else null.
    static ImageAtlas* Find(SDL_Renderer* renderer);

    // Reserves room for a width × height picture sampled with filter and uploads its pixels
    // there; false with SDL's error set when no texture could be made or filled.
    bool Allocate(int width, int height, const std::uint8_t* pixels, ImageFilter filter,
                  Slot& slot);
    // Gives the image the slot (its old place released first).
    void Commit(Image& image, const Slot& slot);
    // Gives a slot Allocate reserved back without using it.
    void Abandon(const Slot& slot);
    // Gives the image's place back; it then draws nothing.
    void Release(Image& image);
    // Makes and fills every atlas page of the renderer again when the device was reset or lost
    // since the last call.
    void RestoreIfLost();
    Usage GetUsage() const;
    // Gives the page's pictures its texture made anew and uploads their pixels there.
    bool Refill(AtlasTexture& page) override;

    ~ImageAtlas() override;
    ImageAtlas(const ImageAtlas&) = delete;
    ImageAtlas& operator=(const ImageAtlas&) = delete;

    // A texture and the pictures on it.
    struct Page {
        Page(int pageWidth, int pageHeight, ImageFilter pageFilter, bool isShared);
        ImageFilter filter;
        bool shared;
        AtlasTexture texture;
        // Pictures drawn from the page, and slots reserved but not yet committed.
        std::vector<Image*> residents;
        int reserved = 0;
        // The area their cells take on a shared page, gutters included.
        std::int64_t usedArea = 0;
    };

private:
    ImageAtlas(SDL_Renderer* owner, AtlasBudget& rendererBudget);
    static void SDLCALL DestroyWithRenderer(void* userdata, void* value);

    Page* NewPage(int pageWidth, int pageHeight, ImageFilter filter, bool shared);
    static bool Upload(const Page& page, SDL_Point corner, int width, int height,
                       const std::uint8_t* pixels);
    static SDL_Point CornerOf(const Image& image);
    void FreeCell(Page& page, SDL_Point corner, int width, int height);
    void ReleaseIfEmpty(Page* page);
    void Compact(ImageFilter filter);
    bool Move(Image& image, Page& from);

    SDL_Renderer* renderer;
    AtlasBudget& budget;
    int pageSide;
    std::vector<std::unique_ptr<Page>> pages;
};

} // namespace pinewhistle
