// Gives the bricks game's pictures and sounds back when a test ends, before its HeadlessGame
// shuts the engine down (declare it after the game), as the game's main does.
#pragma once

#include "BricksGame.h"

class BricksShutdownGuard {
public:
    BricksShutdownGuard() = default;
    BricksShutdownGuard(const BricksShutdownGuard&) = delete;
    BricksShutdownGuard& operator=(const BricksShutdownGuard&) = delete;
    ~BricksShutdownGuard() { BricksShutdown(); }
};
