// SplitGame: the split-screen example's start-up settings: its window, font, logical size,
// fixed step and first scene, which loads the flyers sheet (start-up fails with the reason
// when it cannot).
#pragma once

#include <pinewhistle/EngineSettings.h>

#include <string>

struct SplitOptions {
    // The folder of the game's fonts/ and images/; a relative one lies beside the program.
    std::string assets = "Assets";
};

pinewhistle::EngineSettings SplitSettings(const SplitOptions& options);
