#pragma once
// Stand-in for the prayer lottery until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CPray : public CPlaceholderFrame
{
public:
    CPray(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CPray() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CPray* Inst() { return s_pInst; }

    void showPrize(unsigned short, unsigned char) { }
    void showPrizeTen(const unsigned short*, const unsigned char*) { }

private:
    static inline CPray* s_pInst = nullptr;
};
