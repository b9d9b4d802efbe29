#pragma once
// Stand-in for the guild list until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "protocol/ConsortiaRankingData.h"
#include <vector>

class CWidget;

class CConsortiaList : public CPlaceholderFrame<CConsortiaList>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void OnCloseShow() { }
    void OnShowPage(CWidget*) { }

    void ShowNodeClose() { }
    void Refresh(const std::vector<ConsortiaRankingData>&) { }
};
