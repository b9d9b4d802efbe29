#include "ui/character/CForgeCosts.h"

#include "app/uikit/CPropIcon.h"
#include "model/CPlayer.h"
#include "model/EPlayerInventory.h"
#include "ui/character/CRonglianPage.h"

#include <string>

namespace {

const char* const NO_BONUS = "0%";

uint16_t Owned(uint16_t id)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    return player && id != 0 ? player->GetPropCount(PLAYER_INVENTORY_GOODS, id) : 0;
}

} // namespace

void CForgeCosts::Show(const SRow* row)
{
    if (!row) {
        for (CPropIcon* icon : Materials)
            CRonglianPage::ClearIcon(icon);
        CRonglianPage::ClearIcon(Optional);
        CRonglianPage::SetText(ChanceLabel, "");
        CRonglianPage::SetText(BonusLabel, "");
        CRonglianPage::SetText(CostLabel, "");
        CRonglianPage::SetText(SecondLabel, "");
        return;
    }
    for (int i = 0; i < 4; ++i)
        CRonglianPage::ShowMaterial(Materials[i], row->MaterialID[i], row->MaterialCount[i]);
    CRonglianPage::SetText(ChanceLabel, CRonglianPage::Percent(row->Chance));
    if (m_bOptional) {
        ShowOptional(*row);
    } else {
        CRonglianPage::ClearIcon(Optional);
        CRonglianPage::SetText(BonusLabel, NO_BONUS);
    }
    CRonglianPage::SetText(CostLabel, std::to_string(static_cast<int32_t>(row->Money)));
    CRonglianPage::SetText(SecondLabel, std::to_string(static_cast<int32_t>(row->Second)));
}

void CForgeCosts::Toggle(bool hasItem, const SRow* row)
{
    m_bOptional = !m_bOptional;
    if (!m_bOptional) {
        CRonglianPage::ClearIcon(Optional);
        CRonglianPage::SetText(BonusLabel, NO_BONUS);
        return;
    }
    if (!hasItem)
        return;
    if (!row) {
        m_bOptional = false;
        CRonglianPage::SetText(BonusLabel, NO_BONUS);
        return;
    }
    ShowOptional(*row);
}

void CForgeCosts::ShowOptional(const SRow& row)
{
    CRonglianPage::ShowMaterial(Optional, row.OptionalID, row.OptionalCount);
    // Short of the optional material, it adds nothing.
    const bool enough = Owned(row.OptionalID) >= row.OptionalCount;
    CRonglianPage::SetText(BonusLabel, enough && row.Chance < 10000 ? CRonglianPage::Percent(10000u - row.Chance) : NO_BONUS);
}
