#pragma once
// Stand-in for the artifact devour panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class ArtifactDevourPanel : public CPlaceholderFrame
{
public:
    ArtifactDevourPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~ArtifactDevourPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static ArtifactDevourPanel* Inst() { return s_pInst; }

private:
    static inline ArtifactDevourPanel* s_pInst = nullptr;
};
