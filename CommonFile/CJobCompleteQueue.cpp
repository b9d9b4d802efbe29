#include "CommonFile/CJobCompleteQueue.h"

#include "CommonFile/CLockGuard.h"
#include "engine/EveryFrame.h"

CJobCompleteQueue::CJobCompleteQueue()
    : m_Lock(ILock::CreateLock())
    , m_Head(nullptr)
{
    m_Sentinel.InsertTo_Job(m_Head);
}

void CJobCompleteQueue::Finish(IJob* job)
{
    if (!job)
        return;
    const CLockGuard guard(*m_Lock);
    m_Sentinel.InsertBefore_Job(job);
    m_bFinished.store(true, std::memory_order_release);
}

QV_EVERY_FRAME void CJobCompleteQueue::Update()
{
    // The lock is held only to cut the whole batch off at once; the jobs run
    // without it, so they may finish jobs (themselves included) again.
    if (!m_bFinished.load(std::memory_order_acquire))
        return;
    IJob* batch = nullptr;
    {
        const CLockGuard guard(*m_Lock);
        m_bFinished.store(false, std::memory_order_relaxed);
        if (m_Head != &m_Sentinel) {
            m_Sentinel.RemoveFrom_Job();
            m_Head->Transplant_Job(batch);
            m_Sentinel.InsertTo_Job(m_Head);
        }
    }

    while (batch) {
        IJob* job = batch;
        job->RemoveFrom_Job();
        job->Do();
    }
}

std::vector<IJob*> CJobCompleteQueue::TakeLeft()
{
    m_Lock->Lock();
    std::vector<IJob*> jobs = IJob::UnlinkUpTo(m_Head, &m_Sentinel);
    m_Lock->Unlock();
    return jobs;
}
