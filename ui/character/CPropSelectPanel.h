#pragma once
// Stand-in for the shared item picker until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPropSelectPanel : public CPlaceholderFrame<CPropSelectPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
