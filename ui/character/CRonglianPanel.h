#pragma once
// Stand-in for the forge window until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CRonglianPanel : public CPlaceholderFrame
{
public:
    CRonglianPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CRonglianPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CRonglianPanel* Inst() { return s_pInst; }

private:
    static inline CRonglianPanel* s_pInst = nullptr;
};
