#pragma once
// Stand-in for the welfare hub until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class WelfarePage : public CPlaceholderFrame<WelfarePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    // Reads only the model and the tables: asked before the hub is built.
    static bool IsShowReceivePrompt(int) { return false; }
    void RefreshReceivePrompt(int, bool) { }
    void Refresh() { }
};
