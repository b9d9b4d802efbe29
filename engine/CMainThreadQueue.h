#pragma once
// The engine's run-on-main-thread facility: any thread posts a call, the main
// thread runs the posted calls in order when it drains the queue (once a frame).
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class CMainThreadQueue
{
public:
    static CMainThreadQueue& Inst();

    // Any thread.
    void Post(std::function<void()> call);
    // Main thread: runs every call posted before this one started, in posting
    // order; calls posted meanwhile wait for the next drain. Returns how many ran.
    size_t RunPending();

private:
    CMainThreadQueue() = default;

    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Calls;
    // Set with the mutex held by Post, cleared by the drain: most frames nothing was
    // posted, and then the drain takes no lock.
    std::atomic<bool> m_bPosted { false };
};
