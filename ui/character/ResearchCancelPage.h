#pragma once
// Stand-in for the research cancel dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class ResearchCancelPage : public CPlaceholderFrame
{
public:
    ResearchCancelPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~ResearchCancelPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static ResearchCancelPage* Inst() { return s_pInst; }

private:
    static inline ResearchCancelPage* s_pInst = nullptr;
};
