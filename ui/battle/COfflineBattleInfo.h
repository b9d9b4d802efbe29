#pragma once
// Stand-in for the offline battle summary until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/SBattleStat.h"

class COfflineBattleInfo : public CPlaceholderFrame
{
public:
    COfflineBattleInfo(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~COfflineBattleInfo() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static COfflineBattleInfo* Inst() { return s_pInst; }

    void ShowStat(const SBattleStat&) { }

private:
    static inline COfflineBattleInfo* s_pInst = nullptr;
};
