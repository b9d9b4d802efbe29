#pragma once
// Stand-in for the shared item picker until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPropSelectPanel : public CPlaceholderFrame
{
public:
    CPropSelectPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CPropSelectPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CPropSelectPanel* Inst() { return s_pInst; }

private:
    static inline CPropSelectPanel* s_pInst = nullptr;
};
