#pragma once
// Stand-in for the artifact fuse panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class ArtifactFusePanel : public CPlaceholderFrame
{
public:
    ArtifactFusePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~ArtifactFusePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static ArtifactFusePanel* Inst() { return s_pInst; }

private:
    static inline ArtifactFusePanel* s_pInst = nullptr;
};
