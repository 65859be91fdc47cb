// Ratios of two variants measured side by side on a shared, noisy machine: the variants run in
// short alternating bursts, each round yields one ratio, and the median of the rounds is kept,
// so that load which comes and goes hits both sides of a round alike.
#pragma once

#include <functional>

class PairedRatio {
public:
    // Median over rounds of (time per call of a) / (time per call of b), in thread CPU time.
    // The order within a round alternates, so neither side always runs on a warmer cache.
    static double Measure(const std::function<void()>& a, const std::function<void()>& b,
                          int rounds);
};
