#pragma once
// Stand-in for the research institute until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class ResearchInstitutePage : public CPlaceholderFrame<ResearchInstitutePage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh(int) { }
    void ShowFullScreen() { }
};
