#pragma once

// One thread of execution running fn(arg). It is made stopped, started once
// and joined once by its owner before it is destroyed.
class IThread
{
public:
    virtual ~IThread() = default;
    // Both return 0 on success, an error number otherwise.
    virtual int Start() = 0;
    virtual int Join() = 0;

    static IThread* CreateThread(void (*fn)(void*), void* arg);
};
