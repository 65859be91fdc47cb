// PairedRatio: bursts of about a millisecond each, sized once per variant.
#include "PairedRatio.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr double kBurstSeconds = 0.001;

double ThreadSeconds()
{
    timespec now{};
    // This clock counts only the CPU time of the calling thread, so time spent preempted, or work
    // done on other threads, is left out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsPerCall(const std::function<void()>& variant, long calls)
{
    const double start = ThreadSeconds();
    for (long i = 0; i < calls; ++i) {
        variant();
    }
    return (ThreadSeconds() - start) / static_cast<double>(calls);
}

long CallsPerBurst(const std::function<void()>& variant)
{
    long calls = 1;
    // Multiplying by calls turns the mean back into the length of the burst. A variant of 3 us
    // doubles up to 512 calls, because 256 take 0.768 ms and 512 take 1.536 ms.
    while (SecondsPerCall(variant, calls) * static_cast<double>(calls) < kBurstSeconds) {
        calls *= 2;
    }
    return calls;
}

} // namespace

double PairedRatio::Measure(const std::function<void()>& a, const std::function<void()>& b,
                            int rounds)
{
    const long callsA = CallsPerBurst(a);
    const long callsB = CallsPerBurst(b);
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(rounds));
    for (int round = 0; round < rounds; ++round) {
        double timeA = 0.0;
        double timeB = 0.0;
        if (round % 2 == 0) {
            timeA = SecondsPerCall(a, callsA);
            timeB = SecondsPerCall(b, callsB);
        } else {
            timeB = SecondsPerCall(b, callsB);
            timeA = SecondsPerCall(a, callsA);
        }
        ratios.push_back(timeA / timeB);
    }
    // With 21 rounds this is index 10, with ten ratios on either side; an even count takes the
    // upper of the two middle ones. rounds must be at least 1, or there is no element to read.
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    return *middle;
}
