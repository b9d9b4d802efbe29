#pragma once
// Stand-in for the amulet exchange until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CAmulet : public CPlaceholderFrame<CAmulet>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    CSceneNode* GetLevelEntry(unsigned char) const { return nullptr; }
    void AddAmuletData(unsigned char) { }
};
