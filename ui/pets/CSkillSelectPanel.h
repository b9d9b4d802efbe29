#pragma once
// Stand-in for the skill choice panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CSkillSelectPanel : public CPlaceholderFrame
{
public:
    CSkillSelectPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CSkillSelectPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CSkillSelectPanel* Inst() { return s_pInst; }

private:
    static inline CSkillSelectPanel* s_pInst = nullptr;
};
