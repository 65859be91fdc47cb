// WAV files written by the tests themselves: a RIFF header, a format chunk and a data chunk,
// with the fields a test may want to damage open to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavFile {
    // 1 for integer PCM, 3 for IEEE float.
    std::uint16_t formatTag = 3;
    std::uint16_t channels = 2;
    std::uint32_t rate = 48000;
    std::uint16_t bitsPerSample = 32;
    // The sample bytes as they go into the data chunk.
    std::string data;
    // Added to the data chunk's stated size, to make it claim more than the file holds.
    std::uint32_t extraDataSize = 0;

    // A float WAV of the interleaved samples.
    static WavFile Float(const std::vector<float>& samples, std::uint16_t channels = 2,
                         std::uint32_t rate = 48000);
    // A 16-bit integer WAV of the interleaved samples.
    static WavFile Int16(const std::vector<std::int16_t>& samples, std::uint16_t channels = 2,
                         std::uint32_t rate = 48000);
    std::string Bytes() const;
};

// A stereo test signal that never passes through zero: a ramp up on the left and down on the
// right, frames frames long, within -1..1.
std::vector<float> StereoRamp(std::size_t frames, float amplitude = 0.5f);
