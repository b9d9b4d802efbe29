#pragma once
// Stand-in for the welfare hub until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class WelfarePage : public CPlaceholderFrame
{
public:
    WelfarePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~WelfarePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static WelfarePage* Inst() { return s_pInst; }

    bool IsShowReceivePrompt(int) const { return false; }
    void RefreshReceivePrompt(int, bool) { }

private:
    static inline WelfarePage* s_pInst = nullptr;
};
