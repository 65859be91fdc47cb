// BricksGame: the brick-breaking game's start-up settings and its scenes: a title with the
// high-score table, play (with pause), and game over with the player's name typed in.
#pragma once

#include <pinewhistle/EngineSettings.h>

#include <string>

struct BricksOptions {
    // The high-score file; empty: no table is kept.
    std::string scoresPath;
    // The font the game draws in.
    std::string fontPath = "Assets/fonts/Roboto-Bold.ttf";
};

// The game's settings: its window, font, logical size with letterboxing, fixed step and first
// scene. Reads the high-score table; a damaged one is reported on SDL's log with its one line.
pinewhistle::EngineSettings BricksSettings(const BricksOptions& options);
