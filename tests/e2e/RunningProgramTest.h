// Fixture: the program started on its own Xvfb, with its window shown and drawn once. The
// program and the server are gone after each test, whatever the test did.
#pragma once

#include "ProgramUnderX.h"

#include <gtest/gtest.h>

#include <chrono>

class RunningProgramTest : public ::testing::Test {
protected:
    // Generous: on a loaded machine the first frame waits for Mesa's shader compiler.
    static constexpr std::chrono::seconds kStartTimeout{30};
    static constexpr std::chrono::seconds kRedrawTimeout{10};
    static constexpr std::chrono::seconds kQuitTimeout{5};

    void SetUp() override;

    // The next frame has been presented, seen at the window's black centre.
    ::testing::AssertionResult Redrawn();

    ProgramUnderX session;
    WindowId window = 0;
};
