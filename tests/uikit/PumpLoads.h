#pragma once
// Waiting in threaded load tests: a generous deadline turns a hang into a failure.
#include "uikit/CLoadManager.h"

#include <chrono>
#include <thread>

// Sleeps until done() holds; false after the deadline.
template <typename TDone> bool WaitUntil(TDone done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Runs frames of the load manager until done() holds; false after the deadline.
template <typename TDone> bool PumpUntil(TDone done)
{
    return WaitUntil([&done] {
        if (done())
            return true;
        CLoadManager::Inst()->Update();
        return done();
    });
}
