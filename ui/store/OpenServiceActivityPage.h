#pragma once
// Stand-in for the open-server activity page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class OpenServiceActivityPage : public CPlaceholderFrame
{
public:
    OpenServiceActivityPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~OpenServiceActivityPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static OpenServiceActivityPage* Inst() { return s_pInst; }

    void RefreshButton() { }

private:
    static inline OpenServiceActivityPage* s_pInst = nullptr;
};
