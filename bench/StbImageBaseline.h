// stb_image called directly, the baseline the image registry's decoding is measured against:
// compiled static here, apart from the engine's own copy.
#pragma once

#include <string>

// Decodes the picture to RGBA and frees the pixels; false when stb cannot decode it.
bool DecodeWithStbImage(const std::string& bytes);
