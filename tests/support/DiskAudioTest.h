// A fixture on SDL's disk audio driver: the device is float stereo at 48 kHz in real time,
// and what it played is read back from its output file once the audio system is shut down.
#pragma once

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <cstddef>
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
    // Runs frames for about the given time.
    static void RunFramesFor(double seconds);
    // Shuts the audio system down and answers every sample the device played, from its first
    // frame that is not silent.
    std::vector<float> PlayedSound();

    TempDirectory directory;
};

// The first index at which two sample sequences differ by more than tolerance over the
// length of expected, or -1 when they agree (played shorter than expected differs at its end).
long FirstDifference(const std::vector<float>& played, const std::vector<float>& expected,
                     float tolerance = 0.0f);
