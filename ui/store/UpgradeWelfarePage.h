#pragma once
// Stand-in for the level-up welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class UpgradeWelfarePage : public CPlaceholderFrame
{
public:
    UpgradeWelfarePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~UpgradeWelfarePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static UpgradeWelfarePage* Inst() { return s_pInst; }

    void Refresh() { }

private:
    static inline UpgradeWelfarePage* s_pInst = nullptr;
};
