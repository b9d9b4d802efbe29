#pragma once
// Stand-in for the daily dungeons until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CDailyBattlePanel : public CPlaceholderFrame
{
public:
    CDailyBattlePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CDailyBattlePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CDailyBattlePanel* Inst() { return s_pInst; }

    void RefreshChallengeCount(unsigned char) { }

private:
    static inline CDailyBattlePanel* s_pInst = nullptr;
};
