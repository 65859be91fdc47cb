// The bricks game started for a test: headless, its save folder one of the test's own (silent
// on every machine unless a SoundCapture started first, as the kit runs every game), and its
// pictures and sounds given back before the engine shuts down, as the game's main does.
#pragma once

#include "BricksGame.h"
#include "TempDirectory.h"

#include <pinewhistle/EngineSettings.h>
#include <pinewhistle/storage/SaveData.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <string>

class BricksUnderTest {
public:
    BricksUnderTest() = default;
    BricksUnderTest(const BricksUnderTest&) = delete;
    BricksUnderTest& operator=(const BricksUnderTest&) = delete;
    // Before the game's own destructor shuts the engine down.
    ~BricksUnderTest() { BricksShutdown(); }

    [[nodiscard]] bool Start(bool music = true)
    {
        return game.Start(BricksSettings(
            {.saveFolder = saveFolder, .assets = PINEWHISTLE_BRICKS_ASSETS, .music = music}));
    }

    // The game's save folder, as the test reads it.
    pinewhistle::SaveData Saved() const
    {
        pinewhistle::SaveData save;
        (void)save.Open({.folder = saveFolder});
        return save;
    }

    TempDirectory dir;
    const std::string saveFolder = dir.Path().string();
    pinewhistle::HeadlessGame game;
};
