#pragma once
// Bounded polling for threaded tests: true as soon as pred() holds, false after timeoutMs.
#include <chrono>
#include <thread>

template <class F>
bool WaitFor(F pred, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
