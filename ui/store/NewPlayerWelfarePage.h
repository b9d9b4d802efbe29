#pragma once
// Stand-in for the new-player welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class NewPlayerWelfarePage : public CPlaceholderFrame
{
public:
    NewPlayerWelfarePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~NewPlayerWelfarePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static NewPlayerWelfarePage* Inst() { return s_pInst; }

private:
    static inline NewPlayerWelfarePage* s_pInst = nullptr;
};
