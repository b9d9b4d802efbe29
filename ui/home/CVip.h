#pragma once
// Stand-in for the VIP level screen until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CVip : public CPlaceholderFrame
{
public:
    CVip(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CVip() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CVip* Inst() { return s_pInst; }

    void AddVIPExpData(unsigned char) { }
    void GetVipExpData(unsigned char) { }
    void GetVipExpDataNext(unsigned char) { }

private:
    static inline CVip* s_pInst = nullptr;
};
