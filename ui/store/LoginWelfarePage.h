#pragma once
// Stand-in for the daily-login welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class LoginWelfarePage : public CPlaceholderFrame
{
public:
    LoginWelfarePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~LoginWelfarePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static LoginWelfarePage* Inst() { return s_pInst; }

    void RefreshButton() { }

private:
    static inline LoginWelfarePage* s_pInst = nullptr;
};
