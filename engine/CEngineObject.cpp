#include "engine/CEngineObject.h"

#include "engine/CLogger.h"

#include <atomic>

namespace {

// Atomic only so a test thread may read it; objects are made on the main thread.
std::atomic<size_t> s_Live { 0 };

} // namespace

CEngineObject::CEngineObject()
{
    ++s_Live;
}

CEngineObject::CEngineObject(const CEngineObject&)
    : m_nRefCount(0)
{
    ++s_Live;
}

CEngineObject::~CEngineObject()
{
    --s_Live;
}

void CEngineObject::Release()
{
    if (m_nRefCount <= 0) {
        CLogger::Inst().Print("engine object released while nobody holds it");
        return;
    }
    if (--m_nRefCount == 0)
        delete this;
}

size_t CEngineObject::LiveObjects()
{
    return s_Live.load();
}
