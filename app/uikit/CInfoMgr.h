#pragma once

#include "CommonFile/TClassTrigger.h"
#include "engine/TRetained.h"

#include <vector>

class CSceneNode;

// The floating notice feed: each line of the notice channel becomes a notice
// effect in a column near the centre of the screen, oldest on top. A notice
// leaves when its effect's timeline ends; the column slides into place on a
// 33 ms timer of the client's wheel. Main thread only.
class CInfoMgr
{
public:
    // host: the node notices are added to, at the centre of the screen.
    explicit CInfoMgr(CSceneNode* host);
    ~CInfoMgr();
    CInfoMgr(const CInfoMgr&) = delete;
    CInfoMgr& operator=(const CInfoMgr&) = delete;

    static CInfoMgr* Inst() { return s_pInst; }

    // text is markup; a notice that cannot be built is not shown.
    void AddInfo(const char* text);
    // The tick: drops notices that have removed themselves and slides the rest.
    void Update();

private:
    static inline CInfoMgr* s_pInst = nullptr;

    // Oldest first. Held, so a notice that removed itself stays until the next tick.
    std::vector<TRetained<CSceneNode>> m_vecInfos;
    float m_fDuration = 0.0f;
    TClassTrigger<CInfoMgr> m_trgTick;
    CSceneNode* m_pHost;
};
