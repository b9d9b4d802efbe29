#pragma once
// Stand-in for the skill choice panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CSkillSelectPanel : public CPlaceholderFrame<CSkillSelectPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
