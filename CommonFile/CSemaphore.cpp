#include "CommonFile/CSemaphore.h"

#include <cerrno>

ISemaphore* ISemaphore::CreateSemaphore()
{
    return new CSemaphore();
}

CSemaphore::CSemaphore()
{
    sem_init(&m_Semaphore, 0, 0);
}

CSemaphore::~CSemaphore()
{
    sem_destroy(&m_Semaphore);
}

int CSemaphore::Wait()
{
    // A signal handler interrupts sem_wait without taking a count; returning
    // then would let a waiter pass with nothing to take (a job queue worker
    // would see an empty queue and end), so wait again.
    while (sem_wait(&m_Semaphore) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int CSemaphore::Release()
{
    return sem_post(&m_Semaphore) == 0 ? 0 : errno;
}
