/*
 * Collects calls under a mutex and hands them over in one batch: Post appends and raises a flag,
 * RunPending swaps the whole list out and runs it.
 */
#include "engine/CMainThreadQueue.h"

#include "engine/EveryFrame.h"

QV_EVERY_FRAME CMainThreadQueue& CMainThreadQueue::Inst()
{
    static CMainThreadQueue s_Inst;
    return s_Inst;
}

void CMainThreadQueue::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(std::move(call));
    m_bPosted.store(true, std::memory_order_release);
}

QV_EVERY_FRAME size_t CMainThreadQueue::RunPending()
{
    if (!m_bPosted.load(std::memory_order_acquire))
        return 0;
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Cleared under the same lock as the swap, so a later Post raises it again and its call is
        // not left waiting unnoticed.
        m_bPosted.store(false, std::memory_order_relaxed);
        calls.swap(m_Calls);
    }
    // Run outside the lock: a call may post again.
    for (auto& call : calls)
        call();
    return calls.size();
}
