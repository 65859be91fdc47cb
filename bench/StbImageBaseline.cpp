// stb_image in its default configuration, static, without our warnings.
#include "StbImageBaseline.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

bool DecodeWithStbImage(const std::string& bytes)
{
    int w = 0;
    int h = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count.
    // The three out-values are required by the call and read by nothing here.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    stbi_image_free(pixels);
    return pixels != nullptr;
}
