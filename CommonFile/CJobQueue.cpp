/*
 * Hands jobs from producers to workers through a locked list, with one semaphore count for each
 * job or stop signal.
 */
#include "CommonFile/CJobQueue.h"

#include "CommonFile/CLockGuard.h"

CJobQueue::CJobQueue(unsigned n)
    : CThreadMgr(n)
    , m_Lock(ILock::CreateLock())
    , m_Semaphore(ISemaphore::CreateSemaphore())
    , m_Head(nullptr)
{
    m_Sentinel.InsertTo_Job(m_Head);
}

CJobQueue::~CJobQueue()
{
    // The workers run our ThreadFunc: they must be gone before this part is.
    StopAllThreads();
    Join();
}

void CJobQueue::Produce(IJob* job)
{
    if (!job)
        return;
    {
        const CLockGuard guard(*m_Lock);
        m_Sentinel.InsertBefore_Job(job);
    }
    // Released only after the job is linked; otherwise a woken worker could find the queue empty
    // and end.
    m_Semaphore->Release();
}

void CJobQueue::StopAllThreads()
{
    for (unsigned i = 0; i < GetThreadCount(); ++i)
        m_Semaphore->Release();
}

std::vector<IJob*> CJobQueue::TakeLeft()
{
    m_Lock->Lock();
    std::vector<IJob*> jobs = IJob::UnlinkUpTo(m_Head, &m_Sentinel);
    m_Lock->Unlock();
    return jobs;
}

IJob* CJobQueue::Consume()
{
    m_Semaphore->Wait();
    const CLockGuard guard(*m_Lock);
    IJob* job = nullptr;
    // With 3 jobs queued and 2 workers, a stop brings the count to 5: three waits take jobs, two
    // find only the sentinel and return null.
    if (m_Head != &m_Sentinel) {
        job = m_Head;
        job->RemoveFrom_Job();
    }
    return job;
}

void CJobQueue::ThreadFunc()
{
    while (IJob* job = Consume())
        job->Do();
}
