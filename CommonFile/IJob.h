#pragma once

// A unit of work that moves between the worker queue and the completion
// queue. The links live in the job, so queuing allocates nothing; a job is in
// at most one list at a time and the lists never own it.
#include <vector>

class IJob
{
public:
    IJob() = default;
    IJob(const IJob&) = delete;
    IJob& operator=(const IJob&) = delete;

    virtual void Do() { }

    // Links this job in front of the node that `link` points at (or at the
    // end when `link` is null); `link` then points at this job.
    void InsertTo_Job(IJob*& link);
    // Links `job` in front of this one.
    void InsertBefore_Job(IJob* job);
    // Unlinks this job; nothing happens when it is in no list.
    void RemoveFrom_Job();
    // Cuts the chain that starts at this job off its list (the link that
    // pointed at it becomes null) and hangs it from the empty link `link`.
    void Transplant_Job(IJob*& link);
    // Unlinks the jobs from `head` up to (not including) `stop`, in list order, and
    // gives them back: what a queue still holds once nothing serves it any more.
    static std::vector<IJob*> UnlinkUpTo(IJob*& head, const IJob* stop);

private:
    IJob** m_Back = nullptr;
    IJob* m_Next = nullptr;
};
