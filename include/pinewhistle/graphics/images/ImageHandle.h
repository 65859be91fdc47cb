/// @class pinewhistle::ImageHandle
/// A loaded picture as a small value: what ImageManager::Get hands out for a name, and what
/// Renderer::DrawImage and SpriteComponent take. It follows its name: after the name is loaded
/// again it draws the newer picture. It is safe to hold after the name is unloaded and after
/// the registry is gone: it then draws nothing and its size is 0 x 0, and (while the registry
/// lives) draws again once a picture is loaded under the name. After the registry's renderer is
/// gone it keeps its size and pixels and draws nothing. The empty handle (Get of a name never
/// loaded) draws nothing and stays empty: ask Get again once it is loaded.
#pragma once

#include "pinewhistle/graphics/images/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace pinewhistle {

class ImageHandle {
public:
    /// The empty handle.
    ImageHandle() = default;

    /// True while a picture is loaded under the handle's name.
    explicit operator bool() const { return image != nullptr && image->GetWidth() > 0; }
    /// Two handles are equal when they name the same name of the same registry.
    friend bool operator==(const ImageHandle&, const ImageHandle&) = default;

    /// The picture's width in pixels; 0 when none is loaded.
    int GetWidth() const { return image != nullptr ? image->GetWidth() : 0; }
    /// The picture's height in pixels; 0 when none is loaded.
    int GetHeight() const { return image != nullptr ? image->GetHeight() : 0; }
    /// The picture's pixels (see Image::GetPixels); empty when none is loaded.
    std::span<const std::uint8_t> GetPixels() const
    {
        return image != nullptr ? image->GetPixels() : std::span<const std::uint8_t>{};
    }
    /// How the picture is sampled (see ImageManager::SetFilter); Nearest when none is loaded.
    ImageFilter GetFilter() const
    {
        return image != nullptr ? image->GetFilter() : ImageFilter::Nearest;
    }
    /// Where the picture is drawn from (see Image's); no texture for the empty handle.
    operator TextureRegion() const
    {
        return image != nullptr ? TextureRegion(*image) : TextureRegion{};
    }
    /// The record drawn, or null for the empty handle; an unloaded name's record is empty.
    const Image* GetImage() const { return image.get(); }

private:
    friend class ImageManager;
    explicit ImageHandle(std::shared_ptr<const Image> registered) : image(std::move(registered)) {}

    // Shared with the registry, so that the record outlives it for the handles still held.
    std::shared_ptr<const Image> image;
};

} // namespace pinewhistle
