#pragma once
// Stand-in for the skill page (tab 1) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CSkillPage : public CPlaceholderFrame
{
public:
    CSkillPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CSkillPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CSkillPage* Inst() { return s_pInst; }

private:
    static inline CSkillPage* s_pInst = nullptr;
};
