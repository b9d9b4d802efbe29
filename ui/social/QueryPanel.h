#pragma once
// Stand-in for the player search dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class QueryPanel : public CPlaceholderFrame<QueryPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
