// PngCodec: PNG bytes to RGBA and back, the kit's one use of stb_image and stb_image_write.
#pragma once

#include "pinewhistle/testing/FrameImage.h"

#include <string>
#include <vector>

namespace pinewhistle::png {

// Decodes a PNG (any colour type) into RGBA; false with stb_image's reason.
bool Decode(const std::string& bytes, FrameImage& image, std::string& reason);
// Encodes RGBA as a PNG; false when stb_image_write cannot.
bool Encode(const FrameImage& image, std::string& bytes);
// Encodes frames of one size as an animated PNG (APNG), each shown for frameMs, looping; its
// default image (what a reader without animation shows) is the first frame.
bool EncodeAnimated(const std::vector<FrameImage>& frames, int frameMs, std::string& bytes);

} // namespace pinewhistle::png
