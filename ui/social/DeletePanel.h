#pragma once
// Stand-in for the relation delete dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class DeletePanel : public CPlaceholderFrame
{
public:
    DeletePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~DeletePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static DeletePanel* Inst() { return s_pInst; }

private:
    static inline DeletePanel* s_pInst = nullptr;
};
