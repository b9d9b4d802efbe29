#include "engine/CScheduler.h"

#include "engine/CSceneNode.h"

#include <algorithm>

CScheduler& CScheduler::Inst()
{
    // Never destroyed: nodes released by static caches at exit still unschedule here.
    static CScheduler* s_pInst = new CScheduler();
    return *s_pInst;
}

void CScheduler::Schedule(CSceneNode* node, const std::string& key, std::function<void(float)> everyFrame)
{
    Unschedule(node, key);
    SEntry e;
    e.pNode = node;
    e.key = key;
    e.everyFrame = std::move(everyFrame);
    m_Entries.push_back(std::move(e));
}

void CScheduler::ScheduleOnce(
    CSceneNode* node, const std::string& key, float seconds, std::function<void()> once)
{
    Unschedule(node, key);
    SEntry e;
    e.pNode = node;
    e.key = key;
    e.bOnce = true;
    e.fDelay = seconds;
    e.once = std::move(once);
    m_Entries.push_back(std::move(e));
}

void CScheduler::Unschedule(const CSceneNode* node, const std::string& key)
{
    for (SEntry& e : m_Entries)
        if (e.pNode == node && e.key == key)
            e.pNode = nullptr;
}

void CScheduler::UnscheduleAll(const CSceneNode* node)
{
    for (SEntry& e : m_Entries)
        if (e.pNode == node)
            e.pNode = nullptr;
}

bool CScheduler::IsScheduled(const CSceneNode* node, const std::string& key) const
{
    for (const SEntry& e : m_Entries)
        if (e.pNode == node && e.key == key)
            return true;
    return false;
}

void CScheduler::AddActionNode(CSceneNode* node)
{
    m_ActionNodes.push_back(node);
}

void CScheduler::RemoveActionNode(const CSceneNode* node)
{
    std::replace(m_ActionNodes.begin(), m_ActionNodes.end(), const_cast<CSceneNode*>(node),
        static_cast<CSceneNode*>(nullptr));
}

void CScheduler::StepActions(float dt)
{
    m_ActionNodes.erase(
        std::remove(m_ActionNodes.begin(), m_ActionNodes.end(), nullptr), m_ActionNodes.end());
    // Nodes that start acting during this pass wait for the next frame.
    const size_t count = m_ActionNodes.size();
    for (size_t i = 0; i < count; ++i) {
        CSceneNode* node = m_ActionNodes[i];
        if (node && node->IsTicking())
            node->StepActions(dt);
    }
}

void CScheduler::Sweep()
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                        [](const SEntry& e) { return e.pNode == nullptr; }),
        m_Entries.end());
}

void CScheduler::RunUpdates(float dt)
{
    Sweep();
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        SEntry& e = m_Entries[i];
        if (e.bOnce || !e.pNode || !e.pNode->IsTicking())
            continue;
        // The entry (and its function) stays in place until the next sweep, even
        // when the callback unschedules it.
        e.everyFrame(dt);
    }
}

void CScheduler::RunTimers(float dt)
{
    Sweep();
    const size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i) {
        SEntry& e = m_Entries[i];
        if (!e.bOnce || !e.pNode || !e.pNode->IsTicking())
            continue;
        e.fElapsed += dt;
        if (e.fElapsed < e.fDelay)
            continue;
        e.pNode = nullptr;
        e.once();
    }
}
