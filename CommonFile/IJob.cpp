/*
 * Keeps jobs in intrusive lists: m_Back holds the address of the pointer that leads to the job, a
 * list head or the previous job's m_Next, so unlinking needs no list argument.
 */
#include "CommonFile/IJob.h"

void IJob::InsertTo_Job(IJob*& link)
{
    m_Next = link;
    m_Back = &link;
    if (m_Next)
        m_Next->m_Back = &m_Next;
    link = this;
}

void IJob::InsertBefore_Job(IJob* job)
{
    // This job must be in a list, because its m_Back is dereferenced.
    job->InsertTo_Job(*m_Back);
}

void IJob::RemoveFrom_Job()
{
    if (!m_Back)
        return;
    *m_Back = m_Next;
    if (m_Next)
        m_Next->m_Back = m_Back;
    m_Back = nullptr;
    m_Next = nullptr;
}

void IJob::Transplant_Job(IJob*& link)
{
    if (m_Back)
        *m_Back = nullptr;
    // Later jobs stay chained through m_Next; only the first one's back link changes.
    m_Back = &link;
    link = this;
}

std::vector<IJob*> IJob::UnlinkUpTo(IJob*& head, const IJob* stop)
{
    std::vector<IJob*> jobs;
    while (head && head != stop) {
        IJob* job = head;
        // Also advances head, which is the link this job's m_Back points at.
        job->RemoveFrom_Job();
        jobs.push_back(job);
    }
    return jobs;
}
