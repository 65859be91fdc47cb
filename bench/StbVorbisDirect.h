// stb_vorbis called directly on bytes in memory, as a program without the engine would: the
// baseline the engine's loading of an Ogg file is measured against.
#pragma once

#include <vector>

// Every sample of the stream, interleaved, or empty when stb_vorbis refuses it.
std::vector<float> DecodeWithStbVorbis(const std::vector<unsigned char>& bytes);
