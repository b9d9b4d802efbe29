#pragma once
// Stand-in for the gift-box contents page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class PackageContentsPage : public CPlaceholderFrame
{
public:
    PackageContentsPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~PackageContentsPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static PackageContentsPage* Inst() { return s_pInst; }

private:
    static inline PackageContentsPage* s_pInst = nullptr;
};
