// PlatformerGame: the platformer example's start-up settings: its window, font, logical size,
// fixed step and first scene, which loads the level map and its tiles (start-up fails with the
// reason when it cannot).
#pragma once

#include <pinewhistle/EngineSettings.h>

#include <string>

struct PlatformerOptions {
    // The folder of the game's fonts/ and maps/; a relative one lies beside the program.
    std::string assets = "Assets";
};

pinewhistle::EngineSettings PlatformerSettings(const PlatformerOptions& options);
