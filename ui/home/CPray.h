#pragma once
// Stand-in for the prayer lottery until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPray : public CPlaceholderFrame<CPray>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void showPrize(unsigned short, unsigned char) { }
    void showPrizeTen(const unsigned short*, const unsigned char*) { }
};
