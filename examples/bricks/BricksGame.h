// BricksGame: the brick-breaking game's start-up settings and its scenes: a title with the
// high-score table, play (with pause), and game over with the player's name typed in.
#pragma once

#include <pinewhistle/EngineSettings.h>

#include <string>

struct BricksOptions {
    // The high-score file; empty: no table is kept.
    std::string scoresPath;
    // The folder of the game's fonts/, images/ and sounds/; a relative one lies beside the
    // program.
    std::string assets = "Assets";
    // Whether the music plays (the sound effects always do, where there is a device).
    bool music = true;
};

// The game's settings: its window, fonts, logical size with letterboxing, fixed step and first
// scene, which loads its sprite sheet and sounds. Reads the high-score table; a damaged one is
// reported on SDL's log with its one line. A sheet or sound that cannot be loaded is reported
// the same way, and the game plays on without it (plain rectangles, silence).
pinewhistle::EngineSettings BricksSettings(const BricksOptions& options);

// Gives the game's pictures and sounds back; call it before the engine shuts down.
void BricksShutdown();
