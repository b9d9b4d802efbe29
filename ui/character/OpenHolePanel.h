#pragma once
// Stand-in for the socket-opening panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class OpenHolePanel : public CPlaceholderFrame
{
public:
    OpenHolePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~OpenHolePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static OpenHolePanel* Inst() { return s_pInst; }

private:
    static inline OpenHolePanel* s_pInst = nullptr;
};
