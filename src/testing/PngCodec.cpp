// PngCodec: stb_image and stb_image_write compiled here once with static linkage, so that a game
// linking its own copies of stb keeps them apart from the kit's. Third-party code: this file is
// built without the project's warnings.
#include "testing/PngCodec.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstddef>

namespace pinewhistle::png {

namespace {

constexpr int kChannels = 4;

void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

} // namespace

bool Decode(const std::string& bytes, FrameImage& image, std::string& reason)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height,
                                            &channels, kChannels);
    if (pixels == nullptr) {
        reason = stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    const std::size_t size =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    image.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return true;
}

bool Encode(const FrameImage& image, std::string& bytes)
{
    bytes.clear();
    return stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, kChannels,
                                  image.rgba.data(), image.width * kChannels) != 0;
}

} // namespace pinewhistle::png
