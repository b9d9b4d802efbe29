#pragma once
// Stand-in for the equipment picker until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"

class CEquipmentChangePanel : public CPlaceholderFrame<CEquipmentChangePanel>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;
};
