#pragma once

#include "CommonFile/CJobCompleteQueue.h"
#include "CommonFile/CJobQueue.h"
#include "uikit/CLoadContext.h"

#include <memory>

// Owns the one load worker and the queue of loads waiting for the main thread.
// AsyncLoad and Update are main-thread calls.
class CLoadManager
{
public:
    static CLoadManager* Inst();

    CLoadManager(const CLoadManager&) = delete;
    CLoadManager& operator=(const CLoadManager&) = delete;

    // Starts fn(arg, ctx): its first part runs now, up to its first switch.
    void AsyncLoad(CLoadContext::LoadFunc fn, void* arg);
    // Once per frame: continues every load that switched to the main thread
    // before this call.
    void Update();

    // The end of loading, before anything static goes: lets the worker finish the
    // step it is in (and the steps queued before), joins it, and frees every load
    // still waiting for either thread; those loads are abandoned, their stacks
    // unwound. Loads started later never reach a worker and are freed by the next
    // call. Main thread; a second call only frees what came since.
    void Shutdown();

    CJobQueue* GetJobQueue() { return m_pJobQueue.get(); }
    CJobCompleteQueue* GetCompleteQueue() { return m_pCompleteQueue.get(); }

private:
    CLoadManager();
    // Stops the worker once the jobs queued before are done, and joins it, so no
    // load is half-way through a step on the worker when the queues go. Loads left
    // waiting are not touched this late: the program's end has freed them already.
    ~CLoadManager();

    void StopWorker();

    std::unique_ptr<CJobQueue> m_pJobQueue;
    std::unique_ptr<CJobCompleteQueue> m_pCompleteQueue;
};
