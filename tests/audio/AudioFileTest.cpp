// Ogg Vorbis sounds and music through SDL's disk audio driver against stb_vorbis's own decoding
// of the same file, and files of every kind of damage refused with one line.
#include "pinewhistle/audio/Audio.h"

#include "audio/OggPageCheck.h"
#include "audio/VorbisDecoder.h"

#include "DiskAudioTest.h"
#include "SdlLogCapture.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>

namespace pw = pinewhistle;

namespace {

// Binary mode keeps each byte as it is on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The test music (0.5 s of two tones, 48 kHz stereo, made by the build with oggenc).
const std::string& MusicBytes()
{
    // Read once and kept until the program ends, so the spans and pointers that tests take into it
    // stay valid.
    static const std::string bytes = ReadBytes(PINEWHISTLE_TEST_MUSIC);
    return bytes;
}

// The music as stb_vorbis decodes it, frames in order, the given number of times over.
std::vector<float> DecodedMusic(int times = 1)
{
    const std::string& bytes = MusicBytes();
    pw::VorbisDecoder decoder;
    std::string reason;
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this function returns one.
    EXPECT_TRUE(
        decoder.Open(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), reason))
        << reason;
    // Room for two samples per claimed frame, then cut to what Decode really delivered, so no
    // zeros are left at the end when it gives fewer frames than claimed.
    std::vector<float> once(decoder.ClaimedFrames() * 2);
    once.resize(decoder.Decode(once.data(), decoder.ClaimedFrames()) * 2);
    std::vector<float> all;
    for (int i = 0; i < times; ++i) {
        // The passes are joined directly, so a looped playback matches only if it has no gap at
        // the seam.
        all.insert(all.end(), once.begin(), once.end());
    }
    return all;
}

std::vector<float> WithoutLeadingSilence(std::vector<float> samples)
{
    const auto first = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    // Cuts whole stereo frames only: if the first sound is at sample 7, 7 / 2 * 2 = 6 samples go.
    // Cutting 7 would swap left and right. Samples that are all silent leave nothing.
    samples.erase(samples.begin(), samples.begin() + (first - samples.begin()) / 2 * 2);
    return samples;
}

// Gives a page whose bytes were changed the checksum they now have.
void RestoreChecksum(unsigned char* page, std::size_t size)
{
    // Computed over the page as it now stands, so this has to be called after the last change to
    // the page.
    const std::uint32_t crc = pw::OggPageCheck::PageChecksum(page, size);
    for (std::size_t i = 0; i < 4; ++i) {
        // Ogg stores the checksum with its lowest byte first: 0x11223344 is written as 44 33 22
        // 11.
        page[pw::OggPageCheck::kChecksumOffset + i] = static_cast<unsigned char>(crc >> (8 * i));
    }
}

// The offset of the music's last page, which holds all its sound.
std::size_t LastPageOffset(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t last = 0;
    // Steps from page to page by size, remembering where each began, until the end is reached. It
    // needs a string of whole pages, since a step of 0 would never end the loop.
    for (std::size_t next = 0; next < bytes.size();) {
        last = next;
        next += pw::OggPageCheck::PageSize(data + next, bytes.size() - next);
    }
    return last;
}

// The music with bytes in the second half of its sound changed and their page's checksum made
// good again, so that only the decoder can tell.
std::string DamagedMusic()
{
    std::string bytes = MusicBytes();
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    const std::size_t offset = LastPageOffset(bytes);
    const std::size_t size = bytes.size() - offset;
    // Begins at the middle of the page so that the sound before it stays intact. The exclusive or
    // with a value other than zero changes each byte it touches, here every seventh.
    for (std::size_t i = size / 2; i < size; i += 7) {
        data[offset + i] ^= 0x5A;
    }
    RestoreChecksum(data + offset, size);
    return bytes;
}

// Adds nothing to the base. It gives these tests a name of their own and a parent for the
// real-time variant.
class AudioFileTest : public DiskAudioTest {};

// The game's frames against the device's pace: the device plays in real time.
class AudioFileRealTimeTest : public AudioFileTest {
protected:
    // Set in the constructor because GoogleTest runs that before SetUp, so the value is in place
    // when the fixture sets itself up.
    AudioFileRealTimeTest() { timeScale = 1.0; }
};

TEST_F(AudioFileTest, OggSoundComesOutAsDecoded)
{
    ASSERT_TRUE(pw::Audio::Load("music", WriteFile("music.ogg", MusicBytes())));
    ASSERT_TRUE(pw::Audio::Play("music"));
    // The voice count falls to 0 once the sound has ended, so the comparison sees all of it.
    ASSERT_TRUE(RunFramesUntil([] { return pw::Audio::ActiveVoiceCount() == 0; }));
    // FirstDifference gives the index of the first sample that differs, so -1 means there is none.
    EXPECT_EQ(FirstDifference(PlayedSound(), WithoutLeadingSilence(DecodedMusic())), -1);
}

TEST_F(AudioFileTest, MusicLoopsWithoutAGap)
{
    ASSERT_TRUE(pw::Audio::PlayMusic(WriteFile("music.ogg", MusicBytes())));
    // 1.2 s is more than two passes of the 0.5 s music, so the seam between the first and the
    // second lies within what was played.
    RunFramesFor(1.2);
    EXPECT_TRUE(pw::Audio::IsMusicPlaying());
    EXPECT_EQ(FirstDifference(PlayedSound(), WithoutLeadingSilence(DecodedMusic(2))), -1);
}

TEST_F(AudioFileTest, MusicFromMemoryComesOutAsFromAFile)
{
    const std::string& music = MusicBytes();
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(music.data()),
                                               music.size());
    // Looping is off so that the wait for the end further down can finish.
    ASSERT_TRUE(pw::Audio::PlayMusicFromMemory(bytes, false));
    SdlLogCapture log;
    // The first 100 bytes are not a whole file. This second call is made while the music plays, to
    // show that a refusal does not stop or restart it.
    EXPECT_FALSE(pw::Audio::PlayMusicFromMemory(bytes.first(100)));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].rfind("Music not played from (memory): ", 0), 0u)
        << log.Messages()[0];
    ASSERT_TRUE(RunFramesUntil([] { return !pw::Audio::IsMusicPlaying(); }));
    EXPECT_EQ(FirstDifference(PlayedSound(), WithoutLeadingSilence(DecodedMusic())), -1)
        << "the refusal left the music playing as it was";
}

TEST_F(AudioFileRealTimeTest, MusicPlaysOnThroughAFrameThatStalls150Ms)
{
    ASSERT_TRUE(pw::Audio::PlayMusic(WriteFile("music.ogg", MusicBytes()), false));
    // Twelve stalls of 150 ms are 1.8 s, well over the 0.5 s of music. The limit only keeps the
    // test from hanging if the music does not end.
    for (int frame = 0; frame < 12 && pw::Audio::IsMusicPlaying(); ++frame) {
        pw::Audio::Update();
        // Update runs once per stall, so what it queues must last the device for at least 150 ms.
        // Less would put silence into the middle of the music.
        SDL_Delay(150);
    }
    EXPECT_FALSE(pw::Audio::IsMusicPlaying());
    EXPECT_EQ(FirstDifference(PlayedSound(), WithoutLeadingSilence(DecodedMusic())), -1);
}

TEST_F(AudioFileTest, MusicFadesInLinearly)
{
    const float seconds = 0.25f;
    ASSERT_TRUE(pw::Audio::PlayMusic(WriteFile("music.ogg", MusicBytes()), false, seconds));
    ASSERT_TRUE(RunFramesUntil([] { return !pw::Audio::IsMusicPlaying(); }));

    std::vector<float> expected = DecodedMusic();
    const auto fadeFrames = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // i / 2 is the frame's number, so both channels of a frame get the same gain. At 48 kHz
        // the fade takes 0.25 * 48000 = 12000 frames: frame 0 has gain 0, frame 6000 has 0.5, and
        // from frame 12000 on it is 1.
        expected[i] *= std::min(1.0f, static_cast<float>(i / 2) / static_cast<float>(fadeFrames));
    }
    // The silence is cut after the fade is applied, because gain 0 silences the first frame too,
    // and cutting earlier would shift the gains. The tolerance allows for rounding in the product.
    EXPECT_EQ(FirstDifference(PlayedSound(), WithoutLeadingSilence(expected), 1e-6f), -1);
}

TEST_F(AudioFileTest, MusicFadesOutLinearlyAndEnds)
{
    const float seconds = 0.2f;
    ASSERT_TRUE(pw::Audio::PlayMusic(WriteFile("music.ogg", MusicBytes())));
    RunFramesFor(0.1);
    pw::Audio::StopMusic(seconds);
    // With a fade time the music still counts as playing until the fade is over.
    EXPECT_TRUE(pw::Audio::IsMusicPlaying());
    ASSERT_TRUE(RunFramesUntil([] { return !pw::Audio::IsMusicPlaying(); }));

    const std::vector<float> played = PlayedSound();
    // Two passes, because the music loops and the fade may run across the seam into the second
    // one.
    const std::vector<float> music = DecodedMusic(2);
    // Unchanged up to the first frame queued after the stop, then lowered to silence; that
    // frame keeps its full gain, so the first that differs is the one after it.
    const auto start = (static_cast<std::size_t>(FirstDifference(played, music)) / 2 - 1) * 2;
    const auto fadeFrames = static_cast<std::size_t>(seconds * kRate);
    ASSERT_GT(start, 0u);
    ASSERT_LT(start + fadeFrames * 2, music.size());
    for (std::size_t frame = 0; frame < fadeFrames; ++frame) {
        // Over 0.2 s at 48 kHz, which is 9600 frames, the gain is 1 at frame 0, 0.5 at frame 4800
        // and just above 0 at frame 9599.
        const float gain = 1.0f - static_cast<float>(frame) / static_cast<float>(fadeFrames);
        const std::size_t i = start + frame * 2;
        ASSERT_NEAR(played[i], music[i] * gain, 1e-6f) << "frame " << frame << " of the fade";
    }
    // After the fade only exact zeros may follow, so no music queued earlier comes out behind it.
    EXPECT_TRUE(std::all_of(played.begin() + static_cast<long>(start + fadeFrames * 2),
                            played.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(AudioFileTest, MusicDamagedHalfwayStopsWithoutABurst)
{
    ASSERT_TRUE(pw::Audio::PlayMusic(WriteFile("damaged.ogg", DamagedMusic()), false));
    ASSERT_TRUE(RunFramesUntil([] { return !pw::Audio::IsMusicPlaying(); }));
    const std::vector<float> played = PlayedSound();
    // Only the range is checked, as there is no right value to compare with once the packets are
    // damaged. A burst of wrongly decoded samples would leave -1 to 1.
    EXPECT_TRUE(
        std::all_of(played.begin(), played.end(), [](float s) { return s >= -1.0f && s <= 1.0f; }));
}

// The same bytes that PlayMusic accepts and plays are refused by Load with a single line, and the
// sound loaded before under that name stays.
TEST_F(AudioFileTest, OggSoundWithADamagedPacketIsRefused)
{
    const std::string path = WriteFile("damaged.ogg", DamagedMusic());
    ASSERT_TRUE(pw::Audio::Load("music", WriteFile("music.ogg", MusicBytes())));
    SdlLogCapture log;
    EXPECT_FALSE(pw::Audio::Load("music", path));
    EXPECT_TRUE(pw::Audio::Get("music"));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Sound \"music\" not loaded from " + path +
                                     ": its Vorbis packets are damaged or do not match its length");
}

struct BadFile {
    const char* name;
    // A function, so that a case's file is written only when its turn comes.
    std::function<std::string()> path;
    // How the sound loader's reason must begin. An empty string leaves the reason open and checks
    // only the text before it.
    const char* reason;
};

// Begins with a WAV of 480 frames and lets the caller alter its fields before the bytes are laid
// out, so each case differs from a good file in one thing.
std::string Wav(const std::function<void(WavFile&)>& damage)
{
    WavFile wav = WavFile::Float(StereoRamp(480));
    damage(wav);
    return wav.Bytes();
}

TEST_F(AudioFileTest, BadFileIsRefusedWithOneLineAndNothingLost)
{
    const auto write = [this](const std::string& name, const std::string& bytes) {
        return WriteFile(name, bytes);
    };
    const BadFile cases[] = {
        {"a directory", [&] { return directory.Path().string(); }, "no regular file there"},
        {"a missing file", [&] { return (directory.Path() / "missing.wav").string(); },
         "no regular file there"},
        {"an empty file", [&] { return write("empty.wav", ""); },
         "is neither a WAV nor an Ogg Vorbis file"},
        {"text", [&] { return write("text.wav", "not a sound"); },
         "is neither a WAV nor an Ogg Vorbis file"},
        {"zero channels", [&] { return write("c.wav", Wav([](WavFile& w) { w.channels = 0; })); },
         "is not a WAV file SDL reads"},
        {"a data chunk past the end",
         [&] { return write("d.wav", Wav([](WavFile& w) { w.extraDataSize = 4000; })); },
         "a WAV chunk runs past the end of the file"},
        {"a bit depth SDL does not read",
         [&] { return write("b.wav", Wav([](WavFile& w) { w.bitsPerSample = 7; })); },
         "is not a WAV file SDL reads"},
        {"a rate of 1 Hz", [&] { return write("r.wav", Wav([](WavFile& w) { w.rate = 1; })); },
         "has a sample rate of 1 Hz"},
        {"a rate of 10 MHz",
         [&] { return write("h.wav", Wav([](WavFile& w) { w.rate = 10000000; })); },
         "has a sample rate of 10000000 Hz"},
        {"more than a minute",
         [&] {
             // Two samples over the limit is one stereo frame, the smallest excess that keeps the
             // channels paired.
             return write("long.wav", WavFile::Int16(std::vector<std::int16_t>(
                                                         pw::Audio::kMaxSoundSamples + 2, 1))
                                          .Bytes());
         },
         "decodes to more than a minute of 48 kHz stereo"},
        {"a file of 256 MiB",
         [&] {
             const std::string path = write("huge.wav", Wav([](WavFile&) {}));
             // Extends a small valid file to exactly the limit, which must already be refused,
             // without building 256 MiB in memory.
             std::filesystem::resize_file(path, pw::Audio::kMaxFileBytes);
             return path;
         },
         "the file is too large (256 MiB or more)"},
        {"an Ogg page that fails its checksum",
         [&] {
             std::string bytes = MusicBytes();
             // One flipped bit with the checksum left as it was, unlike the header cases below,
             // which restore it in order to get past this check.
             bytes[bytes.size() / 2] ^= 1;
             return write("crc.ogg", bytes);
         },
         "an Ogg page fails its checksum"},
        {"an Ogg file cut short",
         [&] { return write("short.ogg", MusicBytes().substr(0, MusicBytes().size() / 2)); },
         "an Ogg page is damaged or cut short"},
        {"an Ogg file without its last page",
         [&] { return write("nolast.ogg", MusicBytes().substr(0, LastPageOffset(MusicBytes()))); },
         "the Ogg stream is cut short"},
        {"a vendor string longer than its comment header",
         [&] {
             std::string bytes = MusicBytes();
             auto* second = reinterpret_cast<unsigned char*>(bytes.data()) +
                            pw::OggPageCheck::PageSize(
                                reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
             const std::size_t size = pw::OggPageCheck::PageSize(second, bytes.size());
             // The vendor string's length follows the packet's type and "vorbis".
             const std::size_t body = pw::OggPageCheck::kHeaderBytes + second[26];
             // Skips the type byte and the six letters of "vorbis", then sets all four length
             // bytes to 0xFF. That claims 4294967295 bytes, far more than the header holds.
             std::fill_n(second + body + 7, 4, 0xFF);
             RestoreChecksum(second, size);
             return write("vendor.ogg", bytes);
         },
         "its Vorbis comment header is damaged"},
        {"a corrupt Vorbis header",
         [&] {
             std::string bytes = MusicBytes();
             auto* data = reinterpret_cast<unsigned char*>(bytes.data());
             const std::size_t size = pw::OggPageCheck::PageSize(data, bytes.size());
             data[size - 20] ^= 0xFF; // inside the identification header
             // Without this the page would be turned away for its checksum and the Vorbis header
             // would not be reached.
             RestoreChecksum(data, size);
             return write("header.ogg", bytes);
         },
         ""},
    };
    const std::string good = WriteFile("good.wav", WavFile::Float(StereoRamp(480)).Bytes());
    ASSERT_TRUE(pw::Audio::Load("sound", good));
    // The music loops, so it is still playing after the last case unless a refusal stopped it.
    ASSERT_TRUE(pw::Audio::PlayMusic(WriteFile("music.ogg", MusicBytes())));
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Called once per case, so the sound loader and the music player are given the same file.
        const std::string path = bad.path();
        for (const bool asMusic : {false, true}) {
            SdlLogCapture log;
            EXPECT_FALSE(asMusic ? pw::Audio::PlayMusic(path) : pw::Audio::Load("sound", path));
            ASSERT_EQ(log.Messages().size(), 1u);
            // Music is read as Ogg whatever it holds, so its reasons are the Ogg reader's.
            const std::string expected =
                (asMusic ? "Music not played from " : "Sound \"sound\" not loaded from ") + path +
                ": " + (asMusic ? "" : bad.reason);
            // Only the start is compared. For music the expected text ends after the path and a
            // colon, which leaves its reason open.
            EXPECT_EQ(log.Messages()[0].rfind(expected, 0), 0u) << log.Messages()[0];
        }
        // Checked after each case, so a refusal that drops the earlier sound or stops the music is
        // reported under that case's name.
        EXPECT_TRUE(pw::Audio::Get("sound"));
        EXPECT_TRUE(pw::Audio::IsMusicPlaying());
    }
}

} // namespace
