#pragma once

#include "CommonFile/IThread.h"

#include <vector>

// A fixed set of threads that all run the owner's ThreadFunc(). A derived
// class must make ThreadFunc() return and Join() in its own destructor: by the
// time this base is destroyed the derived part, and its ThreadFunc, are gone.
class CThreadMgr
{
public:
    explicit CThreadMgr(unsigned n);
    virtual ~CThreadMgr();
    CThreadMgr(const CThreadMgr&) = delete;
    CThreadMgr& operator=(const CThreadMgr&) = delete;

    void Start();
    void Join();
    unsigned GetThreadCount() const { return static_cast<unsigned>(m_Threads.size()); }

protected:
    virtual void ThreadFunc() { }

private:
    static void Run(void* self);

    std::vector<IThread*> m_Threads;
};
