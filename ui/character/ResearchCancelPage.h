#pragma once
// Stand-in for the research cancel dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class ResearchCancelPage : public CPlaceholderFrame<ResearchCancelPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
