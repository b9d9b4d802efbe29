#pragma once
// Stand-in for the inventory page (tab 5) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CInventoryPage : public CPlaceholderFrame
{
public:
    CInventoryPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CInventoryPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CInventoryPage* Inst() { return s_pInst; }

    void ShowFullScreen() { }

    void OnAnswerBatchSell() { }
    void RefreshInventorySize() { }

private:
    static inline CInventoryPage* s_pInst = nullptr;
};
