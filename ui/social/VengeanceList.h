#pragma once
// Stand-in for the vengeance list until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "protocol/SPlayerInfoData.h"

#include <vector>

class VengeanceList : public CPlaceholderFrame<VengeanceList>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Refresh(const std::vector<SPlayerInfoData>&) { }
    void Show() { }
};
