#pragma once
// Stand-in for the recharge page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class RechargePage : public CPlaceholderFrame
{
public:
    RechargePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~RechargePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static RechargePage* Inst() { return s_pInst; }

private:
    static inline RechargePage* s_pInst = nullptr;
};
