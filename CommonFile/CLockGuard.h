#pragma once

// Holds a lock for the rest of a scope: takes it when made and gives it back when the
// scope is left by any path, early returns included. TLock is anything with Lock() and
// Unlock(): an ILock, or a layer that owns one (IConnectionAcceptHandler).
template <class TLock> class CLockGuard
{
public:
    explicit CLockGuard(TLock& lock)
        : m_Lock(lock)
    {
        m_Lock.Lock();
    }
    ~CLockGuard() { m_Lock.Unlock(); }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

private:
    TLock& m_Lock;
};
