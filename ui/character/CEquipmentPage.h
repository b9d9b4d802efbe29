#pragma once
// Stand-in for the equipment screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
#include "ui/character/CPlayerInfo.h"

class CEquipmentPage
{
public:
    static CEquipmentPage* Inst() { return nullptr; }

    // The character sheet on the page.
    CPlayerInfo* GetPlayerInfo() const { return nullptr; }
};
