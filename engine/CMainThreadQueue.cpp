#include "engine/CMainThreadQueue.h"

CMainThreadQueue& CMainThreadQueue::Inst()
{
    static CMainThreadQueue s_Inst;
    return s_Inst;
}

void CMainThreadQueue::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(std::move(call));
}

size_t CMainThreadQueue::RunPending()
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        calls.swap(m_Calls);
    }
    // Run outside the lock: a call may post again.
    for (auto& call : calls)
        call();
    return calls.size();
}
