#pragma once
// Stand-in for the socket-opening panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class OpenHolePanel : public CPlaceholderFrame<OpenHolePanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
