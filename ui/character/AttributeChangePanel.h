#pragma once
// Stand-in for the attribute re-roll panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class AttributeChangePanel : public CPlaceholderFrame
{
public:
    AttributeChangePanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~AttributeChangePanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static AttributeChangePanel* Inst() { return s_pInst; }

private:
    static inline AttributeChangePanel* s_pInst = nullptr;
};
