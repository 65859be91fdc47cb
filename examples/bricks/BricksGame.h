// BricksGame: the brick-breaking game's start-up settings and its scenes: a title with the
// high-score table, play (with pause), and game over with the player's name typed in.
#pragma once

#include <pinewhistle/EngineSettings.h>

#include <string>

struct BricksOptions {
    // The folder of the game's save data (its high-score table); empty: the user's preferences
    // folder for "Pinewhistle", "Bricks" (SDL_GetPrefPath).
    std::string saveFolder;
    // The folder of the game's fonts/, images/ and sounds/; a relative one lies beside the
    // program.
    std::string assets = "Assets";
    // Whether the music plays (the sound effects always do, where there is a device).
    bool music = true;
};

// The game's settings: its window, fonts, save folder, logical size with letterboxing, fixed
// step and first scene, which reads the high-score table and loads its sprite sheet and sounds.
// A table that is damaged is kept aside and the game starts with an empty one; one that cannot
// be read is shown as empty and never saved over (the engine says either on SDL's log). A sheet
// or sound that cannot be loaded is reported there too, and the game plays on without it (plain
// rectangles, silence).
pinewhistle::EngineSettings BricksSettings(const BricksOptions& options);

// Gives the game's pictures and sounds back; call it before the engine shuts down.
void BricksShutdown();
