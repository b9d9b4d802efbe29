#pragma once
// Stand-in for the achievement titles until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CAchievement : public CPlaceholderFrame<CAchievement>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void AddAchievementData(unsigned char) { }
    void GetAchieveData(unsigned char) { }
    void GetAchieveDataNext(unsigned char) { }
};
