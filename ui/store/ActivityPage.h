#pragma once
// Stand-in for the activity hub until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class ActivityPage : public CPlaceholderFrame
{
public:
    ActivityPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~ActivityPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static ActivityPage* Inst() { return s_pInst; }

    void Refresh() { }

private:
    static inline ActivityPage* s_pInst = nullptr;
};
