#pragma once
// Stand-in for the inventory page (tab 5) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CInventoryPage : public CPlaceholderFrame<CInventoryPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    void ShowFullScreen() { }

    void OnAnswerBatchSell() { }
    void RefreshInventorySize() { }
};
