#pragma once
// Stand-in for the guild home until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CConsortia;

class CConsortiaPage : public CPlaceholderFrame
{
public:
    CConsortiaPage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CConsortiaPage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CConsortiaPage* Inst() { return s_pInst; }

    void ShowConsortia(CConsortia*) { }
    void RefreshPopulation() { }
    void RefreshExt() { }
    void RefreshConsortiaLV() { }
    void RefreshBattle() { }

private:
    static inline CConsortiaPage* s_pInst = nullptr;
};
