// ChildProcess: waiting on a condition while the child's output is read, the same on every
// platform.
#include "ChildProcess.h"

#include <thread>

bool ChildProcess::WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (PipesOpen()) {
            Pump(std::chrono::milliseconds(10));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return true;
}
