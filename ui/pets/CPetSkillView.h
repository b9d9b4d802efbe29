#pragma once
// Stand-in for the pet skill view until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPetSkillView : public CPlaceholderFrame<CPetSkillView>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
