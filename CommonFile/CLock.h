#pragma once

#include "CommonFile/ILock.h"

#include <pthread.h>

// ILock over one POSIX mutex with default attributes.
class CLock : public ILock
{
public:
    CLock();
    ~CLock() override;
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    int Lock() override;
    int Unlock() override;

private:
    pthread_mutex_t m_Mutex;
};
