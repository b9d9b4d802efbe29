#pragma once
// Stand-in for the pet page (tab 4) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPetPage : public CPlaceholderFrame<CPetPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
