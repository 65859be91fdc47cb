// WavFile: little-endian RIFF/WAVE bytes from a few fields.
#include "WavFile.h"

#include <cstring>

namespace {

// Builds a WAV file in memory: Float and Int16 fill the fields and copy the samples, and Bytes
// writes the header through this helper, lowest byte first, then adds the data. For example, 48000
// (0xBB80) in 4 bytes becomes 80 BB 00 00.
void Append(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

WavFile WavFile::Float(const std::vector<float>& samples, std::uint16_t channels,
                       std::uint32_t rate)
{
    WavFile wav;
    wav.channels = channels;
    wav.rate = rate;
    wav.data.resize(samples.size() * sizeof(float));
    std::memcpy(wav.data.data(), samples.data(), wav.data.size());
    return wav;
}

WavFile WavFile::Int16(const std::vector<std::int16_t>& samples, std::uint16_t channels,
                       std::uint32_t rate)
{
    WavFile wav;
    // Both the tag and the sample width must leave their float defaults, or the header would
    // misdescribe the data.
    wav.formatTag = 1;
    wav.bitsPerSample = 16;
    wav.channels = channels;
    wav.rate = rate;
    wav.data.resize(samples.size() * sizeof(std::int16_t));
    std::memcpy(wav.data.data(), samples.data(), wav.data.size());
    return wav;
}

std::string WavFile::Bytes() const
{
    // Bytes per frame: 2 channels of 32 bits give 8, hence 384000 bytes per second at 48000.
    const std::uint32_t blockAlign = channels * bitsPerSample / 8u;
    std::string out = "RIFF";
    // Counts what follows this field: 36 header bytes plus the data, without extraDataSize.
    Append(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()), 4);
    out += "WAVEfmt ";
    Append(out, 16, 4);
    Append(out, formatTag, 2);
    Append(out, channels, 2);
    Append(out, rate, 4);
    Append(out, rate * blockAlign, 4);
    Append(out, blockAlign, 2);
    Append(out, bitsPerSample, 2);
    out += "data";
    Append(out, static_cast<std::uint32_t>(data.size()) + extraDataSize, 4);
    return out + data;
}

std::vector<float> StereoRamp(std::size_t frames, float amplitude)
{
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // Counting from 1 avoids a zero first sample: four frames at 0.5 give 0.125, 0.25, 0.375
        // and 0.5.
        const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
        samples[2 * i] = amplitude * t;
        samples[2 * i + 1] = -amplitude * t;
    }
    return samples;
}
