#pragma once
// The forge window under the equipment picker, over a recorded main screen, for a
// hero of profession 2 at level 20 with 100000 money and room in both bags.
#include "support/RecordingMainScreen.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/ItemScreenTest.h"

#include <memory>

class ForgeScreenTest : public PickerTest
{
protected:
    void BuildBelowPicker() override
    {
        m_pMain = std::make_unique<CRecordingMainScreen>(m_Scene.Get());
        m_pForge = new CRonglianPanel(nullptr, m_Scene.Get());
    }
    PlayerBlock StartingPlayer() const override
    {
        return PlayerBlock().Work(2).Level(20).Money(100000).Bag(PLAYER_INVENTORY_GOODS, 20).Bag(
            PLAYER_INVENTORY_EQUIPMENT, 40);
    }

    std::unique_ptr<CRecordingMainScreen> m_pMain;
    CRonglianPanel* m_pForge = nullptr;
};
