/// @class pinewhistle::TimeControl
/// Pause, step one frame and a time scale for a frame loop's updates: what the inspector's
/// buttons and a test drive through Engine::GetTimeControl. While paused the scene still draws
/// every frame, and the events are still taken; only its Update is held back. The input edges
/// and typed text of a frame that runs no Update because of the pause reach no Update (a step's
/// frame hands its own to its one Update).
#pragma once

namespace pinewhistle {

class TimeControl {
public:
    /// The slowest time scale above a standstill (pausing is SetPaused).
    static constexpr float kSlowestScale = 0.01f;
    /// The fastest time scale.
    static constexpr float kFastestScale = 16.0f;

    /// Holds the updates back (true) or lets them run again (false); a step asked for while
    /// paused and not yet taken is dropped on resuming.
    void SetPaused(bool paused);
    /// Whether the updates are held back.
    bool IsPaused() const { return paused; }
    /// While paused, lets the next frame run one update: one Update of the frame's delta time
    /// (times the scale), or one fixed step. Does nothing while running.
    void StepOneFrame();
    /// Multiplies every delta time handed on from now (to Update, or to the fixed step's
    /// clock): 1 is real time. Clamped to kSlowestScale .. kFastestScale; not a number is 1.
    void SetTimeScale(float scale);
    /// The time scale, 1 unless set.
    float GetTimeScale() const { return scale; }

    /// What one frame hands on.
    struct FrameUpdate {
        /// Run the updates this frame.
        bool run;
        /// Run exactly one (one fixed step), as a step of a paused game does.
        bool single;
        /// The delta time to hand on, scaled.
        float dt;
    };
    /// The frame's share of time for a frame of dt seconds, taking a step asked for.
    FrameUpdate Take(float dt);

private:
    bool paused = false;
    bool stepAsked = false;
    float scale = 1.0f;
};

} // namespace pinewhistle
