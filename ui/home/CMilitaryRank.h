#pragma once
// Stand-in for the military rank screen until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CMilitaryRank : public CPlaceholderFrame<CMilitaryRank>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void AddMilitaryData(unsigned char) { }
    void GetMilitaryData(unsigned char) { }
    void GetMilitaryDataNext(unsigned char) { }
};
