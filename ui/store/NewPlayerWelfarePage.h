#pragma once
// Stand-in for the new-player welfare page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class NewPlayerWelfarePage : public CPlaceholderFrame<NewPlayerWelfarePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
