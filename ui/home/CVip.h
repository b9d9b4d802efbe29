#pragma once
// Stand-in for the VIP level screen until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CVip : public CPlaceholderFrame<CVip>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void AddVIPExpData(unsigned char) { }
    void GetVipExpData(unsigned char) { }
    void GetVipExpDataNext(unsigned char) { }
};
