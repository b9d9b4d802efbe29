#pragma once
// Stand-in for the friend list until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class FriendsList : public CPlaceholderFrame
{
public:
    FriendsList(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~FriendsList() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static FriendsList* Inst() { return s_pInst; }

    void Refresh(const std::vector<SPlayerInfoData>&) { }

private:
    static inline FriendsList* s_pInst = nullptr;
};
