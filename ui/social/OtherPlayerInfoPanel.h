#pragma once
// Stand-in for another player's details until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPlayer;

class OtherPlayerInfoPanel : public CPlaceholderFrame
{
public:
    OtherPlayerInfoPanel(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~OtherPlayerInfoPanel() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static OtherPlayerInfoPanel* Inst() { return s_pInst; }

    void Show(CPlayer*) { }

private:
    static inline OtherPlayerInfoPanel* s_pInst = nullptr;
};
