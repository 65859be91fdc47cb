// RenderTarget: an SDL target texture whose destruction by its renderer is seen through a
// cleanup of the texture's properties, and whose lost pixels are seen by an event watch.
#include "pinewhistle/graphics/RenderTarget.h"

#include "graphics/TextureState.h"
#include "pinewhistle/graphics/Renderer.h"

#include <atomic>
#include <cstring>
#include <utility>

namespace pinewhistle {

struct RenderTarget::Shared {
    SDL_Texture* texture = nullptr;
    SDL_WindowID window = 0;
    std::atomic<bool> lost{false};
};

namespace {

constexpr const char* kOwner = "pinewhistle.render_target";

// Holds a reference to the shared record for as long as the texture lives.
using Keeper = std::shared_ptr<RenderTarget::Shared>;

void SDLCALL Forget(void* /*userdata*/, void* value)
{
    auto* keeper = static_cast<Keeper*>(value);
    (*keeper)->texture = nullptr;
    delete keeper;
}

// Events may come from any thread: the watch only sets the flag. A reset of the targets, or of
// the whole device, loses a target's pixels.
bool SDLCALL WatchLoss(void* userdata, SDL_Event* event)
{
    auto* shared = static_cast<RenderTarget::Shared*>(userdata);
    const bool lost = event->type == SDL_EVENT_RENDER_TARGETS_RESET ||
                      event->type == SDL_EVENT_RENDER_DEVICE_RESET ||
                      event->type == SDL_EVENT_RENDER_DEVICE_LOST;
    if (lost && event->render.windowID == shared->window) {
        shared->lost = true;
    }
    return true;
}

SDL_ScaleMode ScaleModeOf(ImageFilter filter)
{
    return filter == ImageFilter::Linear ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST;
}

} // namespace

RenderTarget::~RenderTarget()
{
    Release();
}

RenderTarget::RenderTarget(RenderTarget&& other) noexcept : shared(std::move(other.shared)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept
{
    if (this != &other) {
        Release();
        shared = std::move(other.shared);
    }
    return *this;
}

void RenderTarget::Release()
{
    if (!shared) {
        return;
    }
    SDL_RemoveEventWatch(WatchLoss, shared.get());
    // Destroying the texture runs Forget, which drops the texture's own reference.
    if (shared->texture != nullptr) {
        SDL_DestroyTexture(shared->texture);
    }
    shared.reset();
}

bool RenderTarget::Create(Renderer& renderer, int width, int height, ImageFilter filter)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    const int largest = Renderer::MaxTextureSize(sdl);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        SDL_Log("Render target not made: %d x %d is not between 1 and %d on a side", width, height,
                largest);
        return false;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        SDL_Log("Render target not made: %s", SDL_GetError());
        return false;
    }
    auto made = std::make_shared<Shared>();
    made->texture = texture;
    made->window = SDL_GetWindowID(SDL_GetRenderWindow(sdl));
    if (!SDL_SetPointerPropertyWithCleanup(SDL_GetTextureProperties(texture), kOwner,
                                           new Keeper(made), Forget, nullptr)) {
        // The cleanup has run already: the texture is still there, no longer watched.
        SDL_Log("Render target not made: %s", SDL_GetError());
        SDL_DestroyTexture(texture);
        return false;
    }
    TextureState::SetBlend(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, ScaleModeOf(filter));
    // A new texture's pixels are not promised to be anything: cleared, whatever is bound.
    SDL_Texture* bound = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, texture);
    SDL_Color drawColor{};
    SDL_GetRenderDrawColor(sdl, &drawColor.r, &drawColor.g, &drawColor.b, &drawColor.a);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, drawColor.r, drawColor.g, drawColor.b, drawColor.a);
    SDL_SetRenderTarget(sdl, bound);
    Release();
    shared = std::move(made);
    SDL_AddEventWatch(WatchLoss, shared.get());
    return true;
}

bool RenderTarget::Valid() const
{
    return GetSDLTexture() != nullptr;
}

int RenderTarget::GetWidth() const
{
    SDL_Texture* texture = GetSDLTexture();
    return texture != nullptr ? texture->w : 0;
}

int RenderTarget::GetHeight() const
{
    SDL_Texture* texture = GetSDLTexture();
    return texture != nullptr ? texture->h : 0;
}

void RenderTarget::SetFilter(ImageFilter filter)
{
    if (SDL_Texture* texture = GetSDLTexture()) {
        SDL_SetTextureScaleMode(texture, ScaleModeOf(filter));
    }
}

bool RenderTarget::Read(std::vector<std::uint8_t>& rgba) const
{
    int width = 0;
    return ReadArea(nullptr, rgba, width);
}

bool RenderTarget::ReadArea(const SDL_Rect* area, std::vector<std::uint8_t>& rgba, int& width) const
{
    SDL_Texture* texture = GetSDLTexture();
    SDL_Renderer* sdl = texture != nullptr ? SDL_GetRendererFromTexture(texture) : nullptr;
    if (sdl == nullptr) {
        return false;
    }
    SDL_Texture* bound = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, texture);
    // Read in texture pixels, whatever viewport the game gave it.
    SDL_Rect viewport{};
    const bool viewportSet = SDL_RenderViewportSet(sdl);
    SDL_GetRenderViewport(sdl, &viewport);
    SDL_SetRenderViewport(sdl, nullptr);
    SDL_Surface* read = SDL_RenderReadPixels(sdl, area);
    SDL_SetRenderViewport(sdl, viewportSet ? &viewport : nullptr);
    SDL_SetRenderTarget(sdl, bound);
    SDL_Surface* converted =
        read != nullptr ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32) : nullptr;
    SDL_DestroySurface(read);
    if (converted == nullptr) {
        return false;
    }
    const auto row = static_cast<std::size_t>(converted->w) * 4;
    rgba.resize(row * static_cast<std::size_t>(converted->h));
    for (int y = 0; y < converted->h; ++y) {
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    row);
    }
    width = converted->w;
    SDL_DestroySurface(converted);
    return true;
}

bool RenderTarget::TakeLost()
{
    return shared && shared->lost.exchange(false);
}

std::weak_ptr<void> RenderTarget::Binding() const
{
    return shared;
}

SDL_Texture* RenderTarget::TextureOf(const std::weak_ptr<void>& binding)
{
    const std::shared_ptr<Shared> target = std::static_pointer_cast<Shared>(binding.lock());
    return target ? target->texture : nullptr;
}

SDL_Texture* RenderTarget::GetSDLTexture() const
{
    return shared ? shared->texture : nullptr;
}

} // namespace pinewhistle
