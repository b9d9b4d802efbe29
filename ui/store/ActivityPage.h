#pragma once
// Stand-in for the activity hub until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class ActivityPage : public CPlaceholderFrame<ActivityPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh() { }
    // Reads only the model and the tables: asked before the hub is built.
    static bool IsShowActivityPrompt(unsigned char) { return false; }
};
