#pragma once
// Stand-in for the sky tower until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class HeavenRoad : public CPlaceholderFrame
{
public:
    HeavenRoad(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~HeavenRoad() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static HeavenRoad* Inst() { return s_pInst; }

    void RefreshLevel() { }
    void RefreshSaodangCount() { }

private:
    static inline HeavenRoad* s_pInst = nullptr;
};
