#pragma once
// Stand-in for the accumulated-recharge welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class RechargeWelfarePage : public CPlaceholderFrame
{
public:
    RechargeWelfarePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~RechargeWelfarePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static RechargeWelfarePage* Inst() { return s_pInst; }

    void RefreshButton() { }

private:
    static inline RechargeWelfarePage* s_pInst = nullptr;
};
