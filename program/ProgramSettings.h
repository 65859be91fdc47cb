// The program's start-up settings. The engine's Init() without arguments, which the program's
// main calls, starts the engine with them; it is defined beside them, in the program, so that
// the library knows nothing of the program.
#pragma once

#include <pinewhistle/EngineSettings.h>

namespace program {

/// The window "Pinewhistle", 800 x 600, resizable; the font Assets/fonts/Roboto-Bold.ttf
/// (relative to the working directory) as "Roboto"; a GameScene as the first scene; the overlay
/// shown, in Roboto at 24 px in the top-left corner; the 15 ms sleep after each frame, one
/// Update per frame, each frame cleared to opaque black; the input tables as they are stated
/// for the program (pressed and released never cleared), and neither gamepads nor text input
/// started.
pinewhistle::EngineSettings ProgramSettings();

} // namespace program
