#pragma once
// Stand-in for the equipment page (tab 3) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "ui/character/CPlayerInfo.h"

class CEquipmentPage : public CPlaceholderFrame<CEquipmentPage>
{
public:
    using CPlaceholderFrame::CPlaceholderFrame;

    // Forgets the player the page is bound to.
    void ReInit() { }

    CPlayerInfo* GetPlayerInfo() const { return nullptr; }
};
