#pragma once
// Stand-in for the daily VIP welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class VIPWelfarePage : public CPlaceholderFrame
{
public:
    VIPWelfarePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~VIPWelfarePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static VIPWelfarePage* Inst() { return s_pInst; }

    void RefreshIcon() { }

private:
    static inline VIPWelfarePage* s_pInst = nullptr;
};
