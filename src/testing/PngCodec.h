// PngCodec: PNG bytes to RGBA and back, the kit's one use of stb_image and stb_image_write.
#pragma once

#include "pinewhistle/testing/FrameImage.h"

#include <string>
#include <vector>

namespace pinewhistle::png {

// Reads a PNG file's bytes: a regular file below FrameImage::kMaxFileBytes, never opened
// otherwise. False with one line naming the file in problem.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& problem);
// The picture's size from its header (the IHDR chunk), read without decoding; false with the
// reason when the bytes are no PNG or the header is cut short.
bool Size(const std::vector<unsigned char>& bytes, int& width, int& height, std::string& reason);
// Decodes a PNG (any colour type) into RGBA once its header's size is within FrameImage's
// limits; false with the reason in the kit's words (oversized, truncated, damaged).
bool Decode(const std::vector<unsigned char>& bytes, FrameImage& image, std::string& reason);
// Encodes RGBA as a PNG; false when stb_image_write cannot.
bool Encode(const FrameImage& image, std::string& bytes);
// Encodes frames of one size as an animated PNG (APNG), each shown for frameMs, looping; its
// default image (what a reader without animation shows) is the first frame.
bool EncodeAnimated(const std::vector<FrameImage>& frames, int frameMs, std::string& bytes);

} // namespace pinewhistle::png
