#pragma once

// A plain mutual-exclusion lock. It is not recursive: a thread that locks it
// twice blocks for ever, so every holder unlocks before calling anything that
// may take it again. Hold it through a CLockGuard, which gives it back on every
// path out of the critical section.
class ILock
{
public:
    virtual ~ILock() = default;
    // Both return the result of the underlying call (0 on success).
    virtual int Lock() = 0;
    virtual int Unlock() = 0;

    static ILock* CreateLock();
};
