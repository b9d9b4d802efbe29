#pragma once
// Stand-in for the pet skill view until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPetSkillView : public CPlaceholderFrame
{
public:
    CPetSkillView(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CPetSkillView() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CPetSkillView* Inst() { return s_pInst; }

private:
    static inline CPetSkillView* s_pInst = nullptr;
};
