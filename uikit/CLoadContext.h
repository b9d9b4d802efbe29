#pragma once

#include "CommonFile/ICoroutine.h"
#include "CommonFile/IJob.h"
#include "engine/ILoadContext.h"
#include "engine/TLiveCount.h"

#include <cstddef>
#include <memory>

// A pooled load: a load function running in its own coroutine, passed back and
// forth between the worker queue and the completion queue of CLoadManager as a
// job. The pool is main-thread only; pooled contexts are never deleted, only
// those whose load is abandoned at the end.
class CLoadContext final : public IJob, public ILoadContext, public TLiveCount<CLoadContext>
{
public:
    using LoadFunc = void (*)(void* arg, ILoadContext* ctx);

    static constexpr unsigned STACK_SIZE = 1024u * 1024u;

    // Main thread: a free context from the pool, or a new one.
    static CLoadContext* Get();
    // Main thread: hands a finished context back.
    static void Free(CLoadContext* ctx);
    // Main thread, no thread running the load: deletes a context whose load will
    // never go on; its coroutine's stack is unwound.
    static void Abandon(CLoadContext* ctx);
    // Free contexts waiting in the pool; the other live ones carry a running load.
    static size_t GetPoolSize();

    // Binds fn(arg) to this context with a fresh coroutine; nothing runs yet.
    void StartLoad(LoadFunc fn, void* arg);

    // Runs the load up to its next switch or its end, then passes it on.
    void Do() override;
    void ToAsync() override;
    void ToSync() override;

private:
    CLoadContext();

    static unsigned Func(void* self);

    std::unique_ptr<ICoroutine> m_pCoroutine;
    LoadFunc m_pFunc = nullptr;
    void* m_pArg = nullptr;
    // The last switch asked for the worker. Read only by the coroutine itself.
    bool m_bOnWorker = false;
};
