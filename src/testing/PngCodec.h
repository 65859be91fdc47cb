// PngCodec: PNG bytes to RGBA and back, the kit's one use of stb_image and stb_image_write.
#pragma once

#include "pinewhistle/testing/FrameImage.h"

#include <string>

namespace pinewhistle::png {

// Decodes a PNG (any colour type) into RGBA; false with stb_image's reason.
bool Decode(const std::string& bytes, FrameImage& image, std::string& reason);
// Encodes RGBA as a PNG; false when stb_image_write cannot.
bool Encode(const FrameImage& image, std::string& bytes);

} // namespace pinewhistle::png
