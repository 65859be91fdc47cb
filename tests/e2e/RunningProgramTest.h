// Fixture: a program started on its own Xvfb, with its window shown, drawn once and given the
// keyboard focus. The program and the server are gone after each test, whatever the test did.
#pragma once

#include "ProgramUnderX.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

class RunningProgramTest : public ::testing::Test {
protected:
    // Waits for what the program does, never limits on its speed, so generous: on a loaded
    // machine (another make test beside this one, a sanitizer's exit-time leak scan) the first
    // frame waits for Mesa's shader compiler, and a frame or an exit can take seconds.
    static constexpr std::chrono::seconds kStartTimeout{30};
    static constexpr std::chrono::seconds kRedrawTimeout{30};
    static constexpr std::chrono::seconds kQuitTimeout{30};

    explicit RunningProgramTest(TestedProgram tested = ProgramUnderX::Pinewhistle())
        : session(std::move(tested))
    {}

    void SetUp() override;

    // The next frame has been presented, seen at the window's black spot.
    ::testing::AssertionResult Redrawn();
    // So many frames presented one after another; a failure names the frame it stopped at.
    ::testing::AssertionResult RedrawnFor(int frames);
    // Presses (or releases) the keys in order, as real key events through the X server.
    ::testing::AssertionResult Hold(const std::vector<KeySymbol>& keys, bool down);
    // Closes the window as a window manager's close button does: the program exits with status
    // 0, and its window goes with it.
    ::testing::AssertionResult ClosesWithStatus0();

    ProgramUnderX session;
    WindowId window = 0;
};
