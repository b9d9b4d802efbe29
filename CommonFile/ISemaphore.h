#pragma once

// A counting semaphore that starts at 0: Release adds one, Wait takes one,
// sleeping while there is none.
class ISemaphore
{
public:
    virtual ~ISemaphore() = default;
    // Both return 0 on success, the underlying error number otherwise.
    virtual int Wait() = 0;
    virtual int Release() = 0;

    static ISemaphore* CreateSemaphore();
};
