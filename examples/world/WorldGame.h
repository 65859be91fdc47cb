// WorldGame: the scrolling world example's start-up settings: its window, font, logical size,
// fixed step and first scene, which loads the flyers sheet and makes the render targets of
// the parallax layers and the minimap (start-up fails with the reason when it cannot).
#pragma once

#include <pinewhistle/EngineSettings.h>

#include <string>

struct WorldOptions {
    // The folder of the game's fonts/ and images/; a relative one lies beside the program.
    std::string assets = "Assets";
};

pinewhistle::EngineSettings WorldSettings(const WorldOptions& options);
