#pragma once

#include "CommonFile/CThreadMgr.h"
#include "CommonFile/IJob.h"
#include "CommonFile/ILock.h"
#include "CommonFile/ISemaphore.h"

#include <memory>
#include <vector>

// First-in first-out jobs served by worker threads. The semaphore counts the
// queued jobs plus the stop signals not yet taken, so idle workers sleep.
// Jobs produced before a stop still run; once every worker has ended, newly
// produced jobs stay queued and never run.
class CJobQueue : public CThreadMgr
{
public:
    explicit CJobQueue(unsigned n);
    ~CJobQueue() override;

    // Any thread; null is ignored.
    void Produce(IJob* job);
    // Lets each worker end once the jobs queued before this call are taken.
    void StopAllThreads();
    // Once every worker has been joined: unlinks the jobs left queued, oldest
    // first, and gives them to the caller, who owns them.
    std::vector<IJob*> TakeLeft();

protected:
    void ThreadFunc() override;

private:
    // Blocks for a job; null means a stop signal found the queue empty.
    IJob* Consume();

    std::unique_ptr<ILock> m_Lock;
    std::unique_ptr<ISemaphore> m_Semaphore;
    // Never run: new jobs go in front of it, so the head is the oldest job
    // and the queue is empty when the head is the sentinel.
    IJob m_Sentinel;
    IJob* m_Head;
};
