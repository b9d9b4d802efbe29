#pragma once

#include "CommonFile/TClassTrigger.h"
#include "engine/TRetained.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class CSceneNode;

// The floating notice feed: each line of the notice channel becomes a notice
// effect in a column near the centre of the screen, oldest on top. A notice
// leaves when its effect's timeline ends; the column slides into place on a
// 33 ms timer of the client's wheel. Main thread only.
//
// The column and the notices waiting for room in it are bounded, so a flood of
// lines costs neither frames nor memory: beyond MAX_SHOWN a notice waits, and
// beyond MAX_QUEUED waiting the oldest waiting one is dropped (logged per tick).
class CInfoMgr
{
public:
    static constexpr size_t MAX_SHOWN = 10;
    static constexpr size_t MAX_QUEUED = 50;

    // host: the node notices are added to, at the centre of the screen.
    explicit CInfoMgr(CSceneNode* host);
    ~CInfoMgr();
    CInfoMgr(const CInfoMgr&) = delete;
    CInfoMgr& operator=(const CInfoMgr&) = delete;

    static CInfoMgr* Inst() { return s_pInst; }

    // text is markup; a notice that cannot be built is not shown. Shown at once
    // while the column has room and nothing waits, else queued.
    void AddInfo(const char* text);
    // The tick: drops notices that have removed themselves, shows waiting ones
    // while there is room and slides the column.
    void Update();

    size_t GetShownCount() const { return m_vecInfos.size(); }
    size_t GetQueuedCount() const { return m_Queued.size(); }

private:
    static inline CInfoMgr* s_pInst = nullptr;

    void Show(const char* text);

    // Oldest first. Held, so a notice that removed itself stays until the next tick.
    std::vector<TRetained<CSceneNode>> m_vecInfos;
    // Texts waiting for room in the column, oldest first.
    std::deque<std::string> m_Queued;
    size_t m_nDropped = 0;
    float m_fDuration = 0.0f;
    TClassTrigger<CInfoMgr> m_trgTick;
    CSceneNode* m_pHost;
};
