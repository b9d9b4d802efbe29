#pragma once
// Stand-in for the item detail dialog until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPropInfoDialog : public CPlaceholderFrame<CPropInfoDialog>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
