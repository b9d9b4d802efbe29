#pragma once
// Stand-in for the limited-time sale page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class LimitedPurchasePage : public CPlaceholderFrame
{
public:
    LimitedPurchasePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~LimitedPurchasePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static LimitedPurchasePage* Inst() { return s_pInst; }

    void Refresh() { }

private:
    static inline LimitedPurchasePage* s_pInst = nullptr;
};
