#pragma once
// Stand-in for the equipment detail panel until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CProp;

class CEquipmentInfoPanel : public CPlaceholderFrame<CEquipmentInfoPanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    // The research view: the end time and the item researched (null keeps the item).
    void Refresh(unsigned long long, CProp*) { }
    void HideRoot() { }
};
