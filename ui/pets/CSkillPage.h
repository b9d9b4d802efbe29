#pragma once
// Stand-in for the skill page (tab 1) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CSkillPage : public CPlaceholderFrame<CSkillPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
