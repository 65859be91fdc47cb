/// @class pinewhistle::FixedStep
/// The clock of a fixed update step: frame times go in, whole steps come out, and the time
/// short of a step is carried to the next frame.
#pragma once

namespace pinewhistle {

class FixedStep {
public:
    /// Steps of stepSeconds (more than 0), at most maxSteps (1 or more) in one frame.
    FixedStep(float stepSeconds, int maxSteps);

    /// Adds a frame's seconds and answers how many steps to run now. Past maxSteps the time of
    /// the steps not run is dropped (what is short of a step is kept): a stall gives one
    /// frame of maxSteps, not a spiral of late frames each running more steps than the last.
    int Advance(float frameSeconds);
    /// The seconds of one step, the dt of each Update.
    float GetStep() const;
    /// Seconds carried to the next frame, less than one step.
    double GetCarried() const;

private:
    double step;
    int maxSteps;
    double carried = 0.0;
};

} // namespace pinewhistle
