#pragma once
// Stand-in for the friend list until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class FriendsList : public CPlaceholderFrame<FriendsList>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh(const std::vector<SPlayerInfoData>&) { }
    void Show() { }
};
