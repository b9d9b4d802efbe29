#pragma once
// Stand-in for the military rank screen until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CMilitaryRank : public CPlaceholderFrame
{
public:
    CMilitaryRank(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CMilitaryRank() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CMilitaryRank* Inst() { return s_pInst; }

    void AddMilitaryData(unsigned char) { }
    void GetMilitaryData(unsigned char) { }
    void GetMilitaryDataNext(unsigned char) { }

private:
    static inline CMilitaryRank* s_pInst = nullptr;
};
