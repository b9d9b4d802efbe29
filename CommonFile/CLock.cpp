/*
 * Creates the ILock implementation and forwards to one pthread mutex, returning pthread's own
 * result, 0 on success.
 */
#include "CommonFile/CLock.h"

ILock* ILock::CreateLock()
{
    return new CLock();
}

CLock::CLock()
{
    pthread_mutex_init(&m_Mutex, nullptr);
}

CLock::~CLock()
{
    pthread_mutex_destroy(&m_Mutex);
}

int CLock::Lock()
{
    return pthread_mutex_lock(&m_Mutex);
}

int CLock::Unlock()
{
    return pthread_mutex_unlock(&m_Mutex);
}
