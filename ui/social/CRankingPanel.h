#pragma once
// Stand-in for the ranking board until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "protocol/PlayerRankingData.h"
#include <vector>

class CRankingPanel : public CPlaceholderFrame<CRankingPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void Show() { }
    void RefreshChongbaiCount() { }
    void Refresh(unsigned short, const std::vector<PlayerRankingData>&) { }
};
