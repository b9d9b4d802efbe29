#pragma once
// Stand-in for the stage selection (built by the battle page) until its screen is built: it takes its place
// in the main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CSceneChange : public CPlaceholderFrame
{
public:
    CSceneChange(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CSceneChange() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CSceneChange* Inst() { return s_pInst; }

    void ShowBossChallengePrompt() { }
    void RefreshBossChallengeCount() { }
    void Refresh() { }

private:
    static inline CSceneChange* s_pInst = nullptr;
};
