#pragma once
// Stand-in for the server-wide recharge page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class FullServiceChargePage : public CPlaceholderFrame
{
public:
    FullServiceChargePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~FullServiceChargePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static FullServiceChargePage* Inst() { return s_pInst; }

    void Refresh() { }

private:
    static inline FullServiceChargePage* s_pInst = nullptr;
};
