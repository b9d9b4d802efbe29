#pragma once
// Stand-in for the group battle page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class BattleGroupPage : public CPlaceholderFrame
{
public:
    BattleGroupPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~BattleGroupPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static BattleGroupPage* Inst() { return s_pInst; }

private:
    static inline BattleGroupPage* s_pInst = nullptr;
};
