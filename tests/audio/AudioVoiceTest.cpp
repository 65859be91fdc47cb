// Sounds played through SDL's disk audio driver, compared sample for sample with what they
// should give, worked out here without SDL.
#include "pinewhistle/audio/Audio.h"

#include "DiskAudioTest.h"
#include "SdlLogCapture.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pw = pinewhistle;

namespace {

// Feeds known samples through the engine's whole path, from WAV file to recorded output, and
// checks what comes back. A test usually loads a sound under a name, plays it, runs frames until
// the voices end or a time has passed, then compares PlayedSound with samples it computed itself,
// where a FirstDifference of -1 means they match. The engine's calls are all static, so its
// sounds, voices and master gain are shared state, and tests that go through several cases call
// SetUp again to start each one afresh. Later tests cover voice stealing, reloading, log lines and
// a lost device.
class AudioVoiceTest : public DiskAudioTest {
protected:
    // The ASSERT leaves only this helper when loading fails, not the test that called it. The test
    // goes on, so a failed load can show up again at its next Play.
    void Load(const std::string& name, const std::vector<float>& samples)
    {
        ASSERT_TRUE(
            pw::Audio::Load(name, WriteFile(name + ".wav", WavFile::Float(samples).Bytes())));
    }
    // Static, so that it can be handed by name to RunFramesUntil as its condition.
    static bool AllEnded() { return pw::Audio::ActiveVoiceCount() == 0; }
};

// Counts in samples, not frames. A start past the end is cut back to the end, which leaves an
// empty range, and that counts as silent.
bool SilentFrom(const std::vector<float>& samples, std::size_t from)
{
    return std::all_of(samples.begin() + static_cast<long>(std::min(from, samples.size())),
                       samples.end(), [](float s) { return s == 0.0f; });
}

TEST_F(AudioVoiceTest, SoundAtUnityGainComesOutBitForBit)
{
    const std::vector<float> ramp = StereoRamp(4800);
    Load("ramp", ramp);
    ASSERT_TRUE(pw::Audio::Play("ramp"));
    ASSERT_TRUE(RunFramesUntil(AllEnded));

    const std::vector<float> played = PlayedSound();
    // No tolerance is given, so at gain 1, pan 0 and pitch 1 the samples must come through
    // unchanged.
    EXPECT_EQ(FirstDifference(played, ramp), -1);
    // Covers what follows the ramp: any sound left over after its last sample fails here.
    EXPECT_TRUE(SilentFrom(played, ramp.size()));
}

// The amplitude goes into the file's samples while the gain is left to the engine. Both multiply,
// so 0.25 at gain 0.5 ends up at 0.125 of full scale.
struct VoiceSetting {
    float amplitude;
    float gain;
    float pan;
};

struct MixCase {
    const char* name;
    std::vector<VoiceSetting> voices;
    float masterGain;
};

TEST_F(AudioVoiceTest, GainPanAndMixingGiveTheirSums)
{
    const std::size_t frames = 2400;
    // Most cases change one setting and leave the others neutral. The clipped one needs two voices
    // whose peaks add up past 1: 0.5 + 0.7 = 1.2.
    const MixCase cases[] = {
        {"half gain", {{0.5f, 0.5f, 0.0f}}, 1.0f},
        {"panned hard left", {{0.5f, 1.0f, -1.0f}}, 1.0f},
        {"panned half right", {{0.5f, 1.0f, 0.5f}}, 1.0f},
        {"two voices", {{0.5f, 1.0f, 0.0f}, {0.25f, 0.5f, 0.0f}}, 1.0f},
        {"two voices past full scale are clipped", {{0.5f, 1.0f, 0.0f}, {0.7f, 1.0f, 0.0f}}, 1.0f},
        {"master gain", {{0.5f, 1.0f, 0.0f}}, 0.25f},
    };
    for (const MixCase& mix : cases) {
        SCOPED_TRACE(mix.name);
        // gtest has already called SetUp before the body and calls TearDown once more after it, so
        // both must bear being called again. Here they give each case its own recording and undo
        // the last case's master gain.
        SetUp();
        pw::Audio::SetMasterGain(mix.masterGain);
        std::vector<float> expected(frames * kChannels, 0.0f);
        for (std::size_t v = 0; v < mix.voices.size(); ++v) {
            const VoiceSetting& voice = mix.voices[v];
            const std::vector<float> ramp = StereoRamp(frames, voice.amplitude);
            const std::string name = "voice" + std::to_string(v);
            Load(name, ramp);
            // No frame is run between the plays. The expected sum adds the ramps index by index,
            // so the voices have to start on the same sample.
            ASSERT_TRUE(pw::Audio::Play(name, {.gain = voice.gain, .pan = voice.pan}));
            // Pan only lowers the side it moves away from and never raises the other: 0.5 gives
            // left 0.5 and right 1, -1 gives left 1 and right 0.
            const float left = voice.pan > 0 ? 1 - voice.pan : 1;
            const float right = voice.pan < 0 ? 1 + voice.pan : 1;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // Samples are interleaved, left at even indices and right at odd ones.
                expected[i] += ramp[i] * (i % 2 == 0 ? left : right) * voice.gain;
            }
        }
        for (float& sample : expected) {
            // The order matters: the voices' sum is clipped first and the master gain is applied
            // to the result. A sum of 1.2 becomes 1.0 before it is scaled.
            sample = std::clamp(sample, -1.0f, 1.0f) * mix.masterGain;
        }
        ASSERT_TRUE(RunFramesUntil(AllEnded));
        // The small tolerance allows for rounding when gains, pan and sums are multiplied out in
        // another order than here.
        EXPECT_EQ(FirstDifference(PlayedSound(), expected, 1e-6f), -1);
        TearDown();
    }
}

// A gain past its range, or no number, never reaches the device: each is clamped to
// 0..kMaxGain where the game hands it in, NaN taken as silence.
TEST_F(AudioVoiceTest, GainsPastTheirRangeAreClamped)
{
    // One gain is out of range in each case and the others stay at 1 or unused, so heard is the
    // single factor expected on the whole ramp.
    struct Case {
        const char* what;
        float playGain;
        float setGain; // NaN: SetGain is not called
        float masterGain;
        float heard;
    };
    constexpr float kMax = pw::Audio::kMaxGain;
    const Case cases[] = {
        {"a play's gain NaN", NAN, NAN, 1.0f, 0.0f},
        {"a play's gain infinite", INFINITY, NAN, 1.0f, kMax},
        {"a play's gain 1e30", 1e30f, NAN, 1.0f, kMax},
        {"a play's gain negative", -2.0f, NAN, 1.0f, 0.0f},
        {"SetGain infinite", 1.0f, INFINITY, 1.0f, kMax},
        {"SetGain minus infinity", 1.0f, -INFINITY, 1.0f, 0.0f},
        {"master gain NaN", 1.0f, NAN, NAN, 0.0f},
        {"master gain 1e30", 1.0f, NAN, 1e30f, kMax},
    };
    const std::size_t frames = 2400;
    // Keeps the loudest case below full scale: at kMax the peak is 0.5, so clipping cannot hide a
    // gain that is too high.
    const float amplitude = 0.5f / kMax;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pw::Audio::SetMasterGain(c.masterGain);
        const std::vector<float> ramp = StereoRamp(frames, amplitude);
        Load("ramp", ramp);
        const pw::VoiceHandle voice = pw::Audio::Play("ramp", {.gain = c.playGain});
        ASSERT_TRUE(voice);
        if (!std::isnan(c.setGain)) {
            // Called before any frame runs, so the new gain is expected from the very first
            // sample.
            pw::Audio::SetGain(voice, c.setGain);
        }
        std::vector<float> expected = ramp;
        for (float& sample : expected) {
            sample *= c.heard;
        }
        ASSERT_TRUE(RunFramesUntil(AllEnded));
        // PlayedSound starts at the first sound: silence leaves nothing.
        EXPECT_EQ(
            FirstDifference(PlayedSound(), c.heard > 0.0f ? expected : std::vector<float>{}, 1e-6f),
            -1);
        // Reads back the stored value too. A NaN would fail here as well, since it compares false
        // with everything.
        EXPECT_LE(pw::Audio::GetMasterGain(), kMax);
        TearDown();
    }
}

TEST_F(AudioVoiceTest, LoopComesBackToItsFirstSampleWithoutAJump)
{
    // Ten whole cycles of a cosine, so that looping makes one unbroken tone.
    const std::size_t frames = 1000;
    std::vector<float> tone(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float c = std::cos(2.0f * 3.14159265f * static_cast<float>(i) / 100.0f);
        // The channels differ in level, so swapping them or slipping by one sample would show in
        // the comparison.
        tone[2 * i] = 0.5f * c;
        tone[2 * i + 1] = 0.25f * c;
    }
    Load("tone", tone);
    const pw::VoiceHandle voice = pw::Audio::Play("tone", {.loop = true});
    // Has to last for at least the five loops compared below, 5000 frames. The voice never ends by
    // itself, so it is stopped by hand before the recording is read.
    RunFramesFor(0.3);
    EXPECT_TRUE(pw::Audio::IsPlaying(voice));
    pw::Audio::Stop(voice);

    const std::vector<float> played = PlayedSound();
    std::vector<float> fiveLoops;
    for (int loop = 0; loop < 5; ++loop) {
        fiveLoops.insert(fiveLoops.end(), tone.begin(), tone.end());
    }
    EXPECT_EQ(FirstDifference(played, fiveLoops), -1);
    float largestStep = 0.0f;
    // Steps by two to stay on the left channel, and finds the largest change between neighbouring
    // frames inside the tone.
    for (std::size_t i = 2; i < tone.size(); i += 2) {
        largestStep = std::max(largestStep, std::fabs(tone[i] - tone[i - 2]));
    }
    // The first left sample of the second loop is compared with the last left one of the first,
    // indices 2000 and 1998. The seam may not jump further than the tone does by itself.
    EXPECT_LE(std::fabs(played[tone.size()] - played[tone.size() - 2]), largestStep);
}

TEST_F(AudioVoiceTest, PausedVoiceHoldsItsPlaceAndResumesFromIt)
{
    const std::vector<float> ramp = StereoRamp(24000);
    Load("ramp", ramp);
    const pw::VoiceHandle voice = pw::Audio::Play("ramp");
    RunFramesFor(0.1);
    pw::Audio::Pause(voice);
    RunFramesFor(0.2);
    // A paused voice still counts as playing; only its end or a stop changes that.
    EXPECT_TRUE(pw::Audio::IsPlaying(voice));
    pw::Audio::Resume(voice);
    ASSERT_TRUE(RunFramesUntil(AllEnded));

    const std::vector<float> played = PlayedSound();
    std::vector<float> heard;
    std::size_t longestSilence = 0;
    std::size_t silence = 0;
    // Splits the recording into sounding samples and runs of zeros. This works only because the
    // ramp holds no zero sample. Runs are no longer measured once the whole ramp has been heard,
    // so the silence after the end is not taken for the pause.
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (played[i] != 0.0f) {
            heard.push_back(played[i]);
            silence = 0;
        } else if (heard.size() < ramp.size()) {
            longestSilence = std::max(longestSilence, ++silence);
        }
    }
    // With the gap taken out the ramp must be whole: a sample lost or played twice around the
    // pause would show here.
    EXPECT_EQ(FirstDifference(heard, ramp), -1);
    EXPECT_EQ(heard.size(), ramp.size());
    // Held for 0.2 s: well over 0.1 s of silence in the middle.
    EXPECT_GT(longestSilence, std::size_t{kRate / 10 * kChannels});
}

TEST_F(AudioVoiceTest, StoppedVoiceEndsAtOnce)
{
    const std::vector<float> ramp = StereoRamp(24000);
    Load("ramp", ramp);
    const pw::VoiceHandle voice = pw::Audio::Play("ramp");
    RunFramesFor(0.1);
    pw::Audio::Stop(voice);
    // Asked before another frame runs: the handle must go dead with the call itself.
    EXPECT_FALSE(pw::Audio::IsPlaying(voice));
    RunFramesFor(0.1);

    const std::vector<float> played = PlayedSound();
    // The ramp has no zero samples, so the first zero marks where the voice was cut off.
    const auto heard =
        static_cast<std::size_t>(std::find(played.begin(), played.end(), 0.0f) - played.begin());
    EXPECT_GT(heard, 0u);
    // Sound already queued may still come out after the stop, but it has to end before half the
    // ramp has played.
    EXPECT_LT(heard, ramp.size() / 2);
    EXPECT_EQ(FirstDifference(
                  std::vector<float>(played.begin(), played.begin() + static_cast<long>(heard)),
                  std::vector<float>(ramp.begin(), ramp.begin() + static_cast<long>(heard))),
              -1);
    // Nothing may start up again after the cut, even though frames went on running.
    EXPECT_TRUE(SilentFrom(played, heard));
}

TEST_F(AudioVoiceTest, HigherPitchPlaysFaster)
{
    const std::vector<float> ramp = StereoRamp(9600);
    Load("ramp", ramp);
    ASSERT_TRUE(pw::Audio::Play("ramp", {.pitch = 2.0f}));
    ASSERT_TRUE(RunFramesUntil(AllEnded));

    const std::vector<float> played = PlayedSound();
    const auto heard =
        static_cast<double>(std::find(played.begin(), played.end(), 0.0f) - played.begin());
    const auto length = static_cast<double>(ramp.size());
    // Resampling changes the samples, so only the length is checked: 19200 samples at pitch 2
    // should last about 9600, give or take 384.
    EXPECT_NEAR(heard, length / 2, length * 0.02);
}

TEST_F(AudioVoiceTest, FullPoolTakesTheOldestVoiceThatDoesNotLoop)
{
    // Two seconds of sound and no frames run in this test, so no voice ends by itself and frees a
    // place.
    Load("long", StereoRamp(kRate * 2));
    std::vector<pw::VoiceHandle> voices;
    voices.push_back(pw::Audio::Play("long", {.loop = true}));
    // Starts at 1 because the looping voice already holds one place; after this the pool is
    // exactly full.
    for (int i = 1; i < pw::Audio::kMaxVoices; ++i) {
        voices.push_back(pw::Audio::Play("long"));
    }
    const pw::VoiceHandle extra = pw::Audio::Play("long");

    EXPECT_TRUE(extra);
    EXPECT_TRUE(pw::Audio::IsPlaying(voices[0]));  // loops: never taken
    EXPECT_FALSE(pw::Audio::IsPlaying(voices[1])); // the oldest of the others
    EXPECT_TRUE(pw::Audio::IsPlaying(voices[2]));
    EXPECT_TRUE(pw::Audio::IsPlaying(extra));
    // The extra voice replaced one and was not added on top, so the count stays at the limit.
    EXPECT_EQ(pw::Audio::ActiveVoiceCount(), pw::Audio::kMaxVoices);
}

TEST_F(AudioVoiceTest, FullPoolOfLoopsRefusesAPlayWithOneLine)
{
    Load("long", StereoRamp(4800));
    for (int i = 0; i < pw::Audio::kMaxVoices; ++i) {
        ASSERT_TRUE(pw::Audio::Play("long", {.loop = true}));
    }
    // Capturing starts once the pool is full, so that only the refused play can add a line.
    SdlLogCapture log;
    EXPECT_FALSE(pw::Audio::Play("long"));
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Sound not played: all 32 voices loop");
}

TEST_F(AudioVoiceTest, UnknownNameIsReportedOnceNotEveryFrame)
{
    Load("known", StereoRamp(480));
    SdlLogCapture log;
    // Six requests in all, by Play and by Get, give one line between them: the report is made once
    // for the name, not once for each function.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(pw::Audio::Play("unknown"));
        EXPECT_FALSE(pw::Audio::Get("unknown"));
    }
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Sound \"unknown\" not found: nothing is loaded under that name");
}

// Loaded again while voices play it (as the asset reload does): one played once plays the old
// sound to its end, one that loops plays the new one from its next loop on.
TEST_F(AudioVoiceTest, SoundLoadedAgainIsHeardFromALoopsNextStartNotMidwayThroughAPlay)
{
    // Longer than the lead a play queues at once, so that its first loop's end is still ahead.
    const std::vector<float> first = StereoRamp(14400, 0.5f);
    const std::vector<float> second = StereoRamp(14400, 0.25f);
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "played once");
        Load("ramp", first);
        const pw::VoiceHandle voice = pw::Audio::Play("ramp", {.loop = loop});
        ASSERT_TRUE(voice);
        Load("ramp", second);
        if (loop) {
            // Must last through both passes of 14400 frames, the old sound's and the new one's,
            // before the loop is stopped.
            RunFramesFor(0.6);
            pw::Audio::Stop(voice);
        }
        ASSERT_TRUE(RunFramesUntil(AllEnded));
        const std::vector<float> played = PlayedSound();
        std::vector<float> expected = first;
        if (loop) {
            expected.insert(expected.end(), second.begin(), second.end());
        }
        EXPECT_EQ(FirstDifference(played, expected), -1);
        // Played once, nothing may follow the first sound. Looping, something must, or the
        // comparison above would have had no second pass to look at.
        EXPECT_EQ(SilentFrom(played, first.size()), !loop);
        // Starts a new recording for the second pass. The first pass uses the SetUp that gtest
        // ran, and the last one opened here is closed by gtest's TearDown.
        SetUp();
    }
}

TEST_F(AudioVoiceTest, HandleHeldAfterUnloadPlaysNothingUntilLoadedAgain)
{
    Load("blip", StereoRamp(480));
    const pw::SoundHandle blip = pw::Audio::Get("blip");
    ASSERT_TRUE(blip);
    const pw::VoiceHandle playing = pw::Audio::Play(blip);
    ASSERT_TRUE(playing);
    EXPECT_TRUE(pw::Audio::Unload("blip"));
    // The name is gone after the first call, so unloading it again reports false.
    EXPECT_FALSE(pw::Audio::Unload("blip"));
    SdlLogCapture log;
    EXPECT_FALSE(blip);
    // Playing through an empty handle fails without a log line, unlike playing an unknown name.
    EXPECT_FALSE(pw::Audio::Play(blip));
    // The message after << is only evaluated when the check fails, so an empty list is never
    // indexed.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages()[0];
    EXPECT_TRUE(pw::Audio::IsPlaying(playing)) << "a voice plays its sound out";
    Load("blip", StereoRamp(480));
    // The handle was taken before the unload and works again without a new Get: it follows the
    // name, not the samples it first stood for.
    EXPECT_TRUE(pw::Audio::Play(blip));
    pw::Audio::Shutdown();
    EXPECT_FALSE(blip);
    EXPECT_FALSE(pw::Audio::Play(blip));
}

TEST_F(AudioVoiceTest, NoDeviceFailsOnceAndLeavesTheGameRunning)
{
    // Has to come before the first Load, which is the call that tries to open the device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    const std::string path = WriteFile("ramp.wav", WavFile::Float(StereoRamp(480)).Bytes());
    SdlLogCapture log;
    EXPECT_FALSE(pw::Audio::Load("ramp", path));
    EXPECT_FALSE(pw::Audio::Play("ramp"));
    EXPECT_FALSE(pw::Audio::Load("ramp", path));
    pw::Audio::Update();
    // The device is tried once; each refusal after it is a line of its own.
    const std::string refused =
        "Sound \"ramp\" not loaded from " + path + ": no audio device to play on";
    // The first Load gives two lines, the device's failure and its own refusal; Play and the
    // second Load give one each, and Update adds none.
    ASSERT_EQ(log.Messages().size(), 4u);
    // Only the start is compared, because the rest of the line gives the reason and can vary.
    EXPECT_EQ(log.Messages()[0].rfind("No sound: ", 0), 0u) << log.Messages()[0];
    EXPECT_EQ(log.Messages()[1], refused);
    EXPECT_EQ(log.Messages()[2], "Sound \"ramp\" not found: nothing is loaded under that name");
    EXPECT_EQ(log.Messages()[3], refused);
}

// Shut down and started again behind the engine, SDL no longer knows the device: the next play
// says so and opens it anew, and is heard.
TEST_F(AudioVoiceTest, DeviceShutDownAndRestartedBehindTheEngineIsReportedAndOpenedAnew)
{
    const std::vector<float> ramp = StereoRamp(480);
    Load("ramp", ramp);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Takes a reference to SDL's audio for the test itself, given back by the SDL_QuitSubSystem at
    // its end.
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO));
    SdlLogCapture log;
    const pw::VoiceHandle voice = pw::Audio::Play("ramp");
    const std::vector<std::string> lines = log.Messages();
    // Counts matching lines and does not compare the whole log, so opening the device may log
    // other things.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with(
                                    "Sound: SDL's audio was shut down beneath the engine");
                            }),
              1);
    EXPECT_TRUE(voice);
    EXPECT_EQ(pw::Audio::ActiveVoiceCount(), 1);
    ASSERT_TRUE(RunFramesUntil(AllEnded));
    // The ramp was not loaded again, so its samples must outlive the device they were first loaded
    // for.
    EXPECT_EQ(FirstDifference(PlayedSound(), ramp), -1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(AudioVoiceTest, DeviceTakenBySdlQuitIsOpenedAnew)
{
    Load("ramp", StereoRamp(480));
    ASSERT_TRUE(pw::Audio::Play("ramp"));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The voice went with its device, and the count has to say so before any Update has run.
    EXPECT_EQ(pw::Audio::ActiveVoiceCount(), 0);
    // Must cope with the device being gone. Unlike the test above, nothing here starts SDL's audio
    // again, so the engine has to do it.
    pw::Audio::Update();
    Load("ramp", StereoRamp(480));
    EXPECT_TRUE(pw::Audio::Play("ramp"));
}

} // namespace

TEST_F(AudioVoiceTest, VoicesSayWhatEachVoiceIsDoing)
{
    Load("ramp", StereoRamp(48000));
    EXPECT_TRUE(pw::Audio::Voices().empty());
    const pw::VoiceHandle looping =
        pw::Audio::Play("ramp", {.gain = 0.5f, .pan = -0.25f, .pitch = 2.0f, .loop = true});
    const pw::VoiceHandle held = pw::Audio::Play("ramp");
    pw::Audio::Pause(held);
    // No time has to pass for this: both voices are listed, the paused one too, in the order they
    // were played.
    pw::Audio::Update();
    const std::vector<pw::VoiceState> voices = pw::Audio::Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].options.gain, 0.5f);
    EXPECT_EQ(voices[0].options.pan, -0.25f);
    EXPECT_EQ(voices[0].options.pitch, 2.0f);
    EXPECT_TRUE(voices[0].options.loop);
    EXPECT_FALSE(voices[0].paused);
    EXPECT_TRUE(voices[1].paused);
    EXPECT_GT(voices[0].length, 0.0);
    pw::Audio::Stop(looping);
    pw::Audio::Stop(held);
    // Stopped voices leave the list at once, with no Update in between.
    EXPECT_TRUE(pw::Audio::Voices().empty());
}
