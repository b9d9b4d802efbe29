#pragma once
// Stand-in for the item detail dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPropInfoDialog : public CPlaceholderFrame
{
public:
    CPropInfoDialog(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CPropInfoDialog() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CPropInfoDialog* Inst() { return s_pInst; }

private:
    static inline CPropInfoDialog* s_pInst = nullptr;
};
