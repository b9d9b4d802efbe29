#pragma once
// Stand-in for the daily VIP welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class VIPWelfarePage : public CPlaceholderFrame<VIPWelfarePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void RefreshIcon() { }
};
