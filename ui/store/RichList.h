#pragma once
// Stand-in for the recharge ranking until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class RichList : public CPlaceholderFrame
{
public:
    RichList(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~RichList() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static RichList* Inst() { return s_pInst; }

    void Refresh() { }
    void ShowRoot() { }

private:
    static inline RichList* s_pInst = nullptr;
};
