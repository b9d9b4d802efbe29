#pragma once
// Stand-in for the player search dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class QueryPanel : public CPlaceholderFrame
{
public:
    QueryPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~QueryPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static QueryPanel* Inst() { return s_pInst; }

private:
    static inline QueryPanel* s_pInst = nullptr;
};
