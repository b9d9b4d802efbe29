#pragma once
// Stand-in for the forge window until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CRonglianPanel : public CPlaceholderFrame<CRonglianPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Show() { }
};
