/*
 * Runs load functions as coroutines that move between the main thread and one worker. AsyncLoad
 * runs the first part at once, a switch queues the context for the worker or for Update, and
 * Shutdown empties both queues.
 */
#include "uikit/CLoadManager.h"

#include "engine/EveryFrame.h"

QV_EVERY_FRAME CLoadManager* CLoadManager::Inst()
{
    static CLoadManager s_Manager;
    return &s_Manager;
}

CLoadManager::CLoadManager()
    : m_pJobQueue(new CJobQueue(1))
    , m_pCompleteQueue(new CJobCompleteQueue())
{
    m_pJobQueue->Start();
}

CLoadManager::~CLoadManager()
{
    StopWorker();
}

void CLoadManager::StopWorker()
{
    m_pJobQueue->StopAllThreads();
    m_pJobQueue->Join();
}

void CLoadManager::Shutdown()
{
    // Joined first, because a running worker could still move a context from one queue to the
    // other.
    StopWorker();
    // Only contexts travel through these queues.
    for (IJob* job : m_pJobQueue->TakeLeft())
        CLoadContext::Abandon(static_cast<CLoadContext*>(job));
    for (IJob* job : m_pCompleteQueue->TakeLeft())
        CLoadContext::Abandon(static_cast<CLoadContext*>(job));
}

void CLoadManager::AsyncLoad(CLoadContext::LoadFunc fn, void* arg)
{
    CLoadContext* ctx = CLoadContext::Get();
    ctx->StartLoad(fn, arg);
    ctx->Do();
}

QV_EVERY_FRAME void CLoadManager::Update()
{
    m_pCompleteQueue->Update();
}
