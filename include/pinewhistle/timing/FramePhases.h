/// @struct pinewhistle::FramePhases
/// Where one frame's time went, phase by phase, in milliseconds: what Engine::GetFramePhases
/// reports for the last frame, for a game's own figures, the inspector's graph and tests. The
/// engine measures each phase with SDL_GetPerformanceCounter, two readings of a fast clock, so
/// the figures are always there (the wait after the frame is not part of them).
#pragma once

namespace pinewhistle {

struct FramePhases {
    /// Taking SDL's events (the input tables, the debug UI, the scene's event hooks) and, when
    /// the game reloads its assets, the look at their files.
    double events = 0.0;
    /// Feeding the sound: the voices' and the music's streams topped up (Audio::Update).
    double sound = 0.0;
    /// The scene's updates: one, or the fixed steps (see steps).
    double update = 0.0;
    /// The scene drawing itself (with the clear before it).
    double draw = 0.0;
    /// The debug UI and the inspector, with the frames-per-second overlay after them.
    double debugUi = 0.0;
    /// Presenting the frame (with vertical sync, the wait for the display too).
    double present = 0.0;
    /// The Updates the frame ran: 1 without a fixed step, 0 or more with one, 0 while paused.
    int steps = 0;

    /// The sum of the phases.
    double Total() const { return events + sound + update + draw + debugUi + present; }
};

} // namespace pinewhistle
