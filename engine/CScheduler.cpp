/*
 * Keeps callback entries in two linked lists and indexes them by node through list iterators.
 * Removing one only nulls its pNode and sets m_bEntryGaps; the next Sweep splices it into m_Spare,
 * where Add picks it up again. List splicing and appending leave iterators valid, so the index and
 * a pass in progress both survive changes. Acting nodes get similar treatment in a vector: a
 * stopped one leaves a null slot, which the next StepActions closes before it renumbers the rest.
 */
#include "engine/CScheduler.h"

#include "engine/CAnimationClock.h"
#include "engine/CSceneNode.h"
#include "engine/EveryFrame.h"

#include <algorithm>

QV_EVERY_FRAME CScheduler& CScheduler::Inst()
{
    // Never destroyed: nodes released by static caches at exit still unschedule here.
    static CScheduler* s_pInst = new CScheduler();
    return *s_pInst;
}

CScheduler::SEntry& CScheduler::Add(CSceneNode* node, const std::string& key, bool once)
{
    // One look-up of the node's entries for the old entry under the key and the new one.
    std::vector<TEntries::iterator>& entries = m_ByNode[node];
    // Goes backwards so that erasing at i does not shift the indexes still to visit. The replaced
    // entry keeps its function until the next sweep, so a callback may schedule its own key again
    // while it runs.
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i]->key == key) {
            entries[i]->pNode = nullptr;
            m_bEntryGaps = true;
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    TEntries& list = once ? m_Timers : m_Entries;
    if (m_Spare.empty())
        list.emplace_back();
    else
        list.splice(list.end(), m_Spare, m_Spare.begin());
    SEntry& entry = list.back();
    // A spare still holds the key and times of its last use, so these are all set anew.
    entry.pNode = node;
    entry.key = key;
    entry.fDelay = 0.0f;
    entry.fElapsed = 0.0f;
    entries.push_back(std::prev(list.end()));
    return entry;
}

void CScheduler::Remove(TEntries::iterator entry)
{
    // Looked up before pNode is nulled, because pNode is the index key.
    auto found = m_ByNode.find(entry->pNode);
    entry->pNode = nullptr;
    m_bEntryGaps = true;
    if (found == m_ByNode.end())
        return;
    std::vector<TEntries::iterator>& entries = found->second;
    entries.erase(std::find(entries.begin(), entries.end(), entry));
}

void CScheduler::Schedule(CSceneNode* node, const std::string& key, std::function<void(float)> everyFrame)
{
    Add(node, key, false).everyFrame = std::move(everyFrame);
}

void CScheduler::ScheduleOnce(
    CSceneNode* node, const std::string& key, float seconds, std::function<void()> once)
{
    SEntry& entry = Add(node, key, true);
    entry.fDelay = seconds;
    entry.once = std::move(once);
}

void CScheduler::Unschedule(const CSceneNode* node, const std::string& key)
{
    auto found = m_ByNode.find(node);
    if (found == m_ByNode.end())
        return;
    // Remove takes the entry out of this very list, which stays.
    const std::vector<TEntries::iterator>& entries = found->second;
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i]->key == key)
            Remove(entries[i]);
}

void CScheduler::UnscheduleAll(const CSceneNode* node)
{
    auto found = m_ByNode.find(node);
    if (found == m_ByNode.end())
        return;
    for (TEntries::iterator e : found->second)
        e->pNode = nullptr;
    // Keeps a flag already set: other nodes' removed entries still wait for the sweep.
    m_bEntryGaps = m_bEntryGaps || !found->second.empty();
    found->second.clear();
}

void CScheduler::Forget(const CSceneNode* node)
{
    // Must come before the erase: without the index the entries could no longer be found and would
    // keep pointing at the destroyed node.
    UnscheduleAll(node);
    m_ByNode.erase(node);
}

bool CScheduler::IsScheduled(const CSceneNode* node, const std::string& key) const
{
    auto found = m_ByNode.find(node);
    if (found == m_ByNode.end())
        return false;
    return std::any_of(found->second.begin(), found->second.end(),
        [&key](TEntries::const_iterator e) { return e->key == key; });
}

void CScheduler::AddActionNode(CSceneNode* node)
{
    m_ActionSlots[node] = m_ActionNodes.size();
    m_ActionNodes.push_back(node);
}

void CScheduler::RemoveActionNode(const CSceneNode* node)
{
    auto found = m_ActionSlots.find(node);
    if (found == m_ActionSlots.end())
        return;
    // Nulled, not erased, so the other nodes' slots and the index of a running StepActions loop
    // stay right.
    m_ActionNodes[found->second] = nullptr;
    m_ActionSlots.erase(found);
    m_bActionGaps = true;
}

QV_EVERY_FRAME void CScheduler::StepActions(float dt)
{
    // Timelines read their frames from this clock.
    CAnimationClock::Advance(dt);
    if (m_bActionGaps) {
        m_bActionGaps = false;
        m_ActionNodes.erase(
            std::remove(m_ActionNodes.begin(), m_ActionNodes.end(), nullptr), m_ActionNodes.end());
        // With A, null, C the list becomes A, C, and C's slot changes from 2 to 1.
        for (size_t i = 0; i < m_ActionNodes.size(); ++i)
            m_ActionSlots[m_ActionNodes[i]] = i;
    }
    // Nodes that start acting during this pass wait for the next frame.
    const size_t count = m_ActionNodes.size();
    for (size_t i = 0; i < count; ++i) {
        CSceneNode* node = m_ActionNodes[i];
        if (node && node->IsTicking())
            node->StepActions(dt);
    }
}

QV_EVERY_FRAME void CScheduler::Sweep()
{
    if (!m_bEntryGaps)
        return;
    // Cleared before sweeping: dropping a callback's captures may destroy nodes and mark more
    // entries, which must stay noted for the next pass.
    m_bEntryGaps = false;
    Sweep(m_Entries);
    Sweep(m_Timers);
}

void CScheduler::Sweep(TEntries& entries)
{
    for (auto e = entries.begin(); e != entries.end();) {
        // Taken before the splice, after which e's successor would be the one in m_Spare.
        const auto next = std::next(e);
        if (!e->pNode) {
            // The callbacks' captures go now, as they would with the entry.
            e->everyFrame = nullptr;
            e->once = nullptr;
            m_Spare.splice(m_Spare.end(), entries, e);
        }
        e = next;
    }
}

QV_EVERY_FRAME void CScheduler::RunUpdates(float dt)
{
    Sweep();
    // Entries added by the callbacks wait for the next pass.
    const size_t count = m_Entries.size();
    auto e = m_Entries.begin();
    for (size_t i = 0; i < count; ++i, ++e) {
        if (!e->pNode || !e->pNode->IsTicking())
            continue;
        // The entry (and its function) stays in place until the next sweep, even
        // when the callback unschedules it.
        e->everyFrame(dt);
    }
}

QV_EVERY_FRAME void CScheduler::RunTimers(float dt)
{
    Sweep();
    const size_t count = m_Timers.size();
    auto e = m_Timers.begin();
    for (size_t i = 0; i < count; ++i, ++e) {
        if (!e->pNode || !e->pNode->IsTicking())
            continue;
        // With a delay of 0.5 and steps of 0.2 the sum goes 0.2, 0.4, 0.6, so the timer fires on
        // the third pass. A delay of 0 fires on the first.
        e->fElapsed += dt;
        if (e->fElapsed < e->fDelay)
            continue;
        // Removed before the call, so that the callback can schedule the same key again and keep
        // the new entry.
        Remove(e);
        e->once();
    }
}
