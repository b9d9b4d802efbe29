#pragma once
// Stand-in for the amulet exchange until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CAmulet : public CPlaceholderFrame
{
public:
    CAmulet(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CAmulet() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CAmulet* Inst() { return s_pInst; }

    CSceneNode* GetLevelEntry(unsigned char) const { return nullptr; }
    void AddAmuletData(unsigned char) { }

private:
    static inline CAmulet* s_pInst = nullptr;
};
