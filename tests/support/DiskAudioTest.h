// A fixture on SDL's disk audio driver: the device is float stereo at 48 kHz, faster than real
// time unless a test needs the clock's pace, and what it played is read back from its output
// file once the audio system is shut down.
#pragma once

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DiskAudioTest : public ::testing::Test {
protected:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    void SetUp() override;
    void TearDown() override;

    // Writes a file into the test's directory and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // Runs frames (Audio::Update, then a 5 ms sleep) until done answers true or seconds pass;
    // true when done answered true.
    static bool RunFramesUntil(const std::function<bool()>& done, double seconds = 5.0);
    // Runs frames until the device has played the given time of sound more: a time of the
    // sound's, which a loaded machine cannot shorten as it could a time of the clock's.
    void RunFramesFor(double seconds) const;
    // The frames the device has written to its file so far.
    std::uintmax_t PlayedFrames() const;
    // Shuts the audio system down and answers every sample the device played, from its first
    // frame that is not silent.
    std::vector<float> PlayedSound();

    // The device's pace against the clock (SDL's timescale: 0.5 plays a second in half a
    // second). The lead a game queues is then half as long in real time, still many frames
    // long; a test of the game's timing against the device's sets 1 in its constructor.
    double timeScale = 0.5;
    TempDirectory directory;
};

// The first index at which two sample sequences differ by more than tolerance over the
// length of expected, or -1 when they agree (played shorter than expected differs at its end).
long FirstDifference(const std::vector<float>& played, const std::vector<float>& expected,
                     float tolerance = 0.0f);
