// DecodeWithStbVorbis: the distribution's stb_vorbis compiled here on its own (the engine's copy
// keeps its names private, so the two do not meet), opened on memory and read out as floats.
#include "StbVorbisDirect.h"

#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

std::vector<float> DecodeWithStbVorbis(const std::vector<unsigned char>& bytes)
{
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (vorbis == nullptr) {
        return {};
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    std::vector<float> samples(stb_vorbis_stream_length_in_samples(vorbis) * info.channels);
    const int frames = stb_vorbis_get_samples_float_interleaved(
        vorbis, info.channels, samples.data(), static_cast<int>(samples.size()));
    samples.resize(static_cast<std::size_t>(frames) * info.channels);
    stb_vorbis_close(vorbis);
    return samples;
}
