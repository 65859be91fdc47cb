// The brick-breaking game heard through SDL's disk audio driver: the first brick the ball breaks
// sounds its chime, found sample for sample in what the device played.
#include "BricksUnderTest.h"

#include <pinewhistle/audio/Audio.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/SoundCapture.h>

#include <SDL3/SDL_audio.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw = pinewhistle;

namespace {

// The chime as the game's file holds it, in the capture's format.
std::vector<float> Chime()
{
    const std::string path = PINEWHISTLE_BRICKS_ASSETS "/sounds/brick.wav";
    SDL_AudioSpec spec;
    Uint8* wav = nullptr;
    Uint32 wavBytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &wav, &wavBytes)) {
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return {};
    }
    const SDL_AudioSpec capture{SDL_AUDIO_F32, pw::SoundCapture::kChannels,
                                pw::SoundCapture::kFrequency};
    Uint8* converted = nullptr;
    int convertedBytes = 0;
    const bool ok = SDL_ConvertAudioSamples(&spec, wav, static_cast<int>(wavBytes), &capture,
                                            &converted, &convertedBytes);
    SDL_free(wav);
    if (!ok) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    const auto* samples = reinterpret_cast<const float*>(converted);
    std::vector<float> chime(samples,
                             samples + static_cast<std::size_t>(convertedBytes) / sizeof(float));
    SDL_free(converted);
    return chime;
}

} // namespace

TEST(BricksSound, TheFirstBrickBrokenIsHeardSampleForSample)
{
    BricksUnderTest bricks;
    pw::SoundCapture capture;
    std::string problem;
    ASSERT_TRUE(capture.Start((bricks.dir.Path() / "played.raw").string(), problem)) << problem;
    // Without the music the chime is all the device plays when it sounds.
    ASSERT_TRUE(bricks.Start(false));
    pw::HeadlessGame& game = bricks.game;
    ASSERT_TRUE(game.Play(
        pw::InputScript().KeyTap(2, SDL_SCANCODE_RETURN).KeyTap(5, SDL_SCANCODE_SPACE), problem))
        << problem;
    game.Step(10, 6);
    // The ball flies up from the paddle; nothing sounds until it meets the wall.
    for (int frame = 0; frame < 1000 && pw::Audio::ActiveVoiceCount() == 0; ++frame) {
        game.Step(10);
    }
    ASSERT_EQ(pw::Audio::ActiveVoiceCount(), 1) << "no brick broke, or more than a chime sounded";
    // The voice starts with the next frame; then the game stands still while it plays out.
    game.Step(10);

    const std::vector<float> chime = Chime();
    ASSERT_FALSE(chime.empty());
    const std::size_t lead =
        static_cast<std::size_t>(pw::Audio::kLeadSeconds * 2 * pw::SoundCapture::kFrequency);
    ASSERT_TRUE(capture.WaitForFrames(capture.FramesWritten() + chime.size() / 2 + lead, 10000));
    // Closed, the device lets go of its file, which Windows keeps to the writer until then.
    pw::Audio::Shutdown();
    pw::CapturedSound captured;
    ASSERT_TRUE(capture.Read(captured, problem)) << problem;
    EXPECT_TRUE(pw::SoundCapture::Find(captured, chime, 1e-6f).has_value());
}
