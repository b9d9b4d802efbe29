#pragma once
// Stand-in for the gem upgrade panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CGemComposePanel : public CPlaceholderFrame
{
public:
    CGemComposePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CGemComposePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CGemComposePanel* Inst() { return s_pInst; }

private:
    static inline CGemComposePanel* s_pInst = nullptr;
};
