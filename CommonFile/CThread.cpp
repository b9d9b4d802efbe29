/*
 * Wraps a POSIX thread: Start passes the object itself to Entry, which reads the function and
 * argument from it, so it must still exist then.
 */
#include "CommonFile/CThread.h"

#include <cerrno>

IThread* IThread::CreateThread(void (*fn)(void*), void* arg)
{
    return new CThread(fn, arg);
}

CThread::CThread(void (*fn)(void*), void* arg)
    : m_Func(fn)
    , m_Arg(arg)
    , m_Handle()
    , m_Running(false)
{
}

int CThread::Start()
{
    if (m_Running)
        return EBUSY;
    int result = pthread_create(&m_Handle, nullptr, &CThread::Entry, this);
    // After a failed pthread_create this stays false, so Start may be tried again.
    m_Running = result == 0;
    return result;
}

int CThread::Join()
{
    if (!m_Running)
        return ESRCH;
    m_Running = false;
    return pthread_join(m_Handle, nullptr);
}

void* CThread::Entry(void* self)
{
    CThread* thread = static_cast<CThread*>(self);
    thread->m_Func(thread->m_Arg);
    return nullptr;
}
