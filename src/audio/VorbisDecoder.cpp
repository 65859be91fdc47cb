// VorbisDecoder: the single place where stb_vorbis's implementation is compiled into the
// engine, wrapped in an unnamed namespace so that none of its names leaves this file. The C
// headers it includes are included first, outside that namespace; its C++ guard is lifted
// while it is read so that its functions are not given C (external) linkage.
#include "audio/VorbisDecoder.h"

#include "audio/OggPageCheck.h"
#include "audio/VorbisHeaderCheck.h"

#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#if defined(_WIN32)
#include <malloc.h>
#else
#include <alloca.h>
#endif

#include <algorithm>
#include <climits>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#define STB_VORBIS_MAX_CHANNELS 8

namespace {
#pragma push_macro("__cplusplus")
#undef __cplusplus
#include <stb/stb_vorbis.h>
#pragma pop_macro("__cplusplus")
} // namespace

namespace pinewhistle {

struct VorbisDecoder::State {
    // Left uninitialised: stb_vorbis writes whatever it reads back.
    std::unique_ptr<char[]> arena{new char[kArenaBytes]};
    stb_vorbis* vorbis = nullptr;
    stb_vorbis_info info{};
};

VorbisDecoder::VorbisDecoder() : state(std::make_unique<State>()) {}

VorbisDecoder::~VorbisDecoder()
{
    if (state->vorbis != nullptr) {
        stb_vorbis_close(state->vorbis);
    }
}

bool VorbisDecoder::Open(const unsigned char* bytes, std::size_t size, std::string& reason)
{
    if (!OggPageCheck::IsWellFormed(bytes, size, reason) ||
        !VorbisHeaderCheck::IsSafe(bytes, size, reason)) {
        return false;
    }
    if (size > static_cast<std::size_t>(INT_MAX)) {
        reason = "too large for the Vorbis decoder";
        return false;
    }
    const stb_vorbis_alloc arena{state->arena.get(), static_cast<int>(kArenaBytes)};
    int error = 0;
    state->vorbis = stb_vorbis_open_memory(bytes, static_cast<int>(size), &error, &arena);
    if (state->vorbis == nullptr) {
        reason = error == VORBIS_outofmem ? "its Vorbis set-up needs more memory than allowed"
                 : error == VORBIS_too_many_channels ? "too many channels"
                                                     : "not a readable Ogg Vorbis stream";
        return false;
    }
    state->info = stb_vorbis_get_info(state->vorbis);
    return true;
}

int VorbisDecoder::Channels() const
{
    return state->info.channels;
}

int VorbisDecoder::Rate() const
{
    return static_cast<int>(state->info.sample_rate);
}

std::size_t VorbisDecoder::ClaimedFrames() const
{
    return stb_vorbis_stream_length_in_samples(state->vorbis);
}

std::size_t VorbisDecoder::Decode(float* out, std::size_t frames)
{
    const int channels = state->info.channels;
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t floats = std::min<std::size_t>((frames - done) * channels, INT_MAX);
        const int got = stb_vorbis_get_samples_float_interleaved(
            state->vorbis, channels, out + done * channels, static_cast<int>(floats));
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool VorbisDecoder::Rewind()
{
    return stb_vorbis_seek_start(state->vorbis) != 0;
}

} // namespace pinewhistle
