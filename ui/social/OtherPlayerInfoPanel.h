#pragma once
// Stand-in for another player's details until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CPlayer;

class OtherPlayerInfoPanel : public CPlaceholderFrame<OtherPlayerInfoPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Show(CPlayer*) { }
};
