#pragma once
// Stand-in for the advance-book composition panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPetAdvanceBookPanel : public CPlaceholderFrame
{
public:
    CPetAdvanceBookPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CPetAdvanceBookPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CPetAdvanceBookPanel* Inst() { return s_pInst; }

private:
    static inline CPetAdvanceBookPanel* s_pInst = nullptr;
};
