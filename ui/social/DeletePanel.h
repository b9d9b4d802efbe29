#pragma once
// Stand-in for the relation delete dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class DeletePanel : public CPlaceholderFrame<DeletePanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
