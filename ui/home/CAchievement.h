#pragma once
// Stand-in for the achievement titles until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"

class CAchievement : public CPlaceholderFrame
{
public:
    CAchievement(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CAchievement() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CAchievement* Inst() { return s_pInst; }

    void AddAchievementData(unsigned char) { }
    void GetAchieveData(unsigned char) { }
    void GetAchieveDataNext(unsigned char) { }

private:
    static inline CAchievement* s_pInst = nullptr;
};
