#pragma once
// Stand-in for the gem upgrade panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CGemComposePanel : public CPlaceholderFrame<CGemComposePanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
