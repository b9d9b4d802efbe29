#pragma once

#include "CommonFile/ISemaphore.h"

#include <semaphore.h>

// ISemaphore over one unnamed POSIX semaphore private to the process.
class CSemaphore : public ISemaphore
{
public:
    CSemaphore();
    ~CSemaphore() override;
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

    int Wait() override;
    int Release() override;

private:
    sem_t m_Semaphore;
};
