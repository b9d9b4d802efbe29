#pragma once
// Stand-in for the blacklist until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class BlackList : public CPlaceholderFrame
{
public:
    BlackList(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~BlackList() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static BlackList* Inst() { return s_pInst; }

    void Refresh(const std::vector<SPlayerInfoData>&) { }

private:
    static inline BlackList* s_pInst = nullptr;
};
