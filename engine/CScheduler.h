#pragma once
// Per-frame and keyed one-shot callbacks of nodes, and the list of nodes with
// actions, advanced by the frame driver. An entry belongs to its node: it is
// dropped when the node unschedules it or is destroyed, and it advances only
// while the node is running and not paused. Main thread only.
//
// Callbacks may schedule, unschedule, destroy nodes or stop actions while they
// run: removed entries are only marked and are swept at the start of the next pass.
// Finding a node's entries or its place among the acting nodes takes constant time,
// so destroying nodes costs the same however many others are scheduled.
//
// Entries swept are kept for the next ones, and a node keeps its place in the index
// until it is destroyed: a node scheduled again and again (an effect's removal) costs
// no allocation once the first has been made.
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

class CSceneNode;

class CScheduler
{
public:
    static CScheduler& Inst();

    void Schedule(CSceneNode* node, const std::string& key, std::function<void(float)> everyFrame);
    void ScheduleOnce(CSceneNode* node, const std::string& key, float seconds, std::function<void()> once);
    void Unschedule(const CSceneNode* node, const std::string& key);
    void UnscheduleAll(const CSceneNode* node);
    // The node is being destroyed: its entries and its place in the index go.
    void Forget(const CSceneNode* node);
    bool IsScheduled(const CSceneNode* node, const std::string& key) const;

    void AddActionNode(CSceneNode* node);
    void RemoveActionNode(const CSceneNode* node);

    // The three passes of a frame, in the order the frame driver runs them.
    void StepActions(float dt);
    void RunUpdates(float dt);
    void RunTimers(float dt);

private:
    CScheduler() = default;

    // What a pass reads of every entry first, so that an entry not due costs one line.
    struct SEntry
    {
        CSceneNode* pNode = nullptr; // null once removed
        float fDelay = 0.0f;
        float fElapsed = 0.0f;
        std::string key;
        std::function<void(float)> everyFrame;
        std::function<void()> once;
    };
    // A list keeps its elements, and the iterators to them, in place while
    // callbacks append.
    using TEntries = std::list<SEntry>;

    // A new entry of the node under key, in the one-shot list or the per-frame one, the
    // node's entry under that key before it removed; its callback and delay are the
    // caller's to fill.
    SEntry& Add(CSceneNode* node, const std::string& key, bool once);
    // Marks the entry removed and forgets it under its node.
    void Remove(TEntries::iterator entry);
    // Moves the entries marked removed to the spares, when there are any.
    void Sweep();
    void Sweep(TEntries& entries);

    // The per-frame entries and the one-shot ones apart: each pass walks only its own.
    TEntries m_Entries;
    TEntries m_Timers;
    // Swept entries, their callbacks let go, for Add to take again.
    TEntries m_Spare;
    // Each node's live entries (none, while it is scheduled nowhere); a node has a
    // handful of keys.
    std::unordered_map<const CSceneNode*, std::vector<TEntries::iterator>> m_ByNode;
    // In the order the nodes started acting; null where one stopped.
    std::vector<CSceneNode*> m_ActionNodes;
    std::unordered_map<const CSceneNode*, size_t> m_ActionSlots;
    bool m_bActionGaps = false;
    // Whether an entry was marked removed since the last sweep: most frames none was.
    bool m_bEntryGaps = false;
};
