#pragma once
// Stand-in for the group battle page until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class BattleGroupPage : public CPlaceholderFrame<BattleGroupPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
