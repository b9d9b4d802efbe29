#include "uikit/CLoadContext.h"

#include "uikit/CLoadManager.h"

#include <vector>

namespace {

// Contexts are never deleted, and neither is the pool: it stays reachable for
// as long as the process runs, also while statics are destroyed at exit.
std::vector<CLoadContext*>& Pool()
{
    static std::vector<CLoadContext*>* s_pPool = new std::vector<CLoadContext*>();
    return *s_pPool;
}

} // namespace

CLoadContext::CLoadContext()
    : m_pCoroutine(ICoroutine::CreateCoroutine(STACK_SIZE))
{
}

CLoadContext* CLoadContext::Get()
{
    std::vector<CLoadContext*>& pool = Pool();
    if (pool.empty())
        return new CLoadContext();
    CLoadContext* ctx = pool.back();
    pool.pop_back();
    return ctx;
}

void CLoadContext::Free(CLoadContext* ctx)
{
    Pool().push_back(ctx);
}

void CLoadContext::Abandon(CLoadContext* ctx)
{
    delete ctx;
}

size_t CLoadContext::GetPoolSize()
{
    return Pool().size();
}

void CLoadContext::StartLoad(LoadFunc fn, void* arg)
{
    m_pFunc = fn;
    m_pArg = arg;
    m_bOnWorker = false;
    m_pCoroutine->Create(&CLoadContext::Func, this);
}

unsigned CLoadContext::Func(void* self)
{
    CLoadContext* ctx = static_cast<CLoadContext*>(self);
    ctx->m_pFunc(ctx->m_pArg, ctx);
    // A load must end on the main thread, where the pool lives: one that ends
    // on the worker is brought back first, so it frees itself at the next
    // Update instead of touching the pool from the worker.
    if (ctx->m_bOnWorker)
        ctx->ToSync();
    return 0;
}

void CLoadContext::Do()
{
    // Everything is decided before the context is handed on: once queued, the
    // other thread may resume the coroutine at once, so nothing of this object
    // is touched after Produce or Finish.
    CLoadManager* manager = CLoadManager::Inst();
    const unsigned value = m_pCoroutine->Resume();
    if (m_pCoroutine->GetState() == ICoroutine::STATE_SUSPENDED) {
        if (value != 0)
            manager->GetJobQueue()->Produce(this);
        else
            manager->GetCompleteQueue()->Finish(this);
        return;
    }
    Free(this);
}

void CLoadContext::ToAsync()
{
    m_bOnWorker = true;
    m_pCoroutine->Yield(1);
}

void CLoadContext::ToSync()
{
    m_bOnWorker = false;
    m_pCoroutine->Yield(0);
}
