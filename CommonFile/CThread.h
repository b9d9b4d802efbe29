#pragma once

#include "CommonFile/IThread.h"

#include <pthread.h>

// IThread over a POSIX thread with default attributes. The destructor neither
// joins nor detaches: the owner joins first.
class CThread : public IThread
{
public:
    CThread(void (*fn)(void*), void* arg);
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // A second Start while the thread has not been joined is refused (EBUSY)
    // rather than losing the handle of the running thread.
    int Start() override;
    // Joining a thread that is not running (never started, failed to start or
    // already joined) is refused (ESRCH) instead of joining an invalid handle.
    int Join() override;

private:
    static void* Entry(void* self);

    void (*m_Func)(void*);
    void* m_Arg;
    pthread_t m_Handle;
    bool m_Running;
};
