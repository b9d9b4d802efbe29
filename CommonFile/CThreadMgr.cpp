/*
 * Hands each thread this object, which Run casts back to call its virtual ThreadFunc.
 */
#include "CommonFile/CThreadMgr.h"

CThreadMgr::CThreadMgr(unsigned n)
{
    m_Threads.reserve(n);
    // Created but not started: the derived part, with its ThreadFunc, is not built yet.
    for (unsigned i = 0; i < n; ++i)
        m_Threads.push_back(IThread::CreateThread(&CThreadMgr::Run, this));
}

CThreadMgr::~CThreadMgr()
{
    for (IThread* thread : m_Threads)
        delete thread;
}

void CThreadMgr::Start()
{
    for (IThread* thread : m_Threads)
        thread->Start();
}

void CThreadMgr::Join()
{
    for (IThread* thread : m_Threads)
        thread->Join();
}

void CThreadMgr::Run(void* self)
{
    static_cast<CThreadMgr*>(self)->ThreadFunc();
}
