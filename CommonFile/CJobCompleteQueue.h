#pragma once

#include "CommonFile/IJob.h"
#include "CommonFile/ILock.h"

#include <atomic>
#include <memory>
#include <vector>

// Jobs that the main thread continues once per frame, in the order they were
// finished. Jobs still listed when the queue goes away are left alone.
class CJobCompleteQueue
{
public:
    CJobCompleteQueue();
    CJobCompleteQueue(const CJobCompleteQueue&) = delete;
    CJobCompleteQueue& operator=(const CJobCompleteQueue&) = delete;

    // Any thread; null is ignored.
    void Finish(IJob* job);
    // Main thread: runs every job finished before this call. Jobs finished
    // meanwhile, also by the jobs run here, wait for the next Update.
    void Update();
    // Main thread, once nothing finishes jobs any more: unlinks the jobs left
    // waiting, in finishing order, and gives them to the caller, who owns them.
    std::vector<IJob*> TakeLeft();

private:
    std::unique_ptr<ILock> m_Lock;
    IJob m_Sentinel;
    IJob* m_Head;
    // Set with the lock held by Finish, cleared when Update cuts the batch: most
    // frames finish nothing, and then Update takes no lock.
    std::atomic<bool> m_bFinished { false };
};
