/*
 * Fills the cost part of a forge page from one table row. Bind finds the widgets and has to run
 * first, since Show and Toggle write to what it stored. Show writes the whole row, Toggle just the
 * optional material, and both use ShowOptional while the switch is on. The switch state outlives
 * each Show, even one with null, so the next row appears with the player's earlier choice.
 */
#include "ui/character/CForgeCosts.h"

#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "model/CPlayer.h"
#include "model/EPlayerInventory.h"
#include "ui/character/CRonglianPage.h"

#include <string>

namespace {

const char* const NO_BONUS = "0%";

uint16_t Owned(uint16_t id)
{
    // Id 0 means no material and counts as none owned, as does a missing main player.
    CPlayer* player = CPlayer::GetMainPlayer();
    return player && id != 0 ? player->GetPropCount(PLAYER_INVENTORY_GOODS, id) : 0;
}

} // namespace

void CForgeCosts::Bind(CWidget* root, const char* costPath, const char* secondPath, const CWidget::ClickListener& onSwitch)
{
    // A tag without a host leaves its entry null.
    for (int i = 0; i < 4; ++i)
        if (CWidget* host = CRonglianPage::TaggedFirstChild(root, i))
            Materials[i] = new CPropIcon(host, CRonglianPage::ICON_OPTIONS);
    // The switch is the holder's first child and the icon's host is the switch's first child; a
    // missing link makes the later ones null too.
    CSceneNode* holder = FindChild<CSceneNode>(root, "Image_8_0");
    auto* optionalSwitch = dynamic_cast<CWidget*>(holder ? holder->GetFirstChild() : nullptr);
    auto* optionalHost = dynamic_cast<CWidget*>(optionalSwitch ? optionalSwitch->GetFirstChild() : nullptr);
    Optional = CRonglianPage::BindSlot(optionalSwitch, optionalHost, onSwitch);
    ChanceLabel = FindChild<CTextLabel>(root, "Text_3_0");
    BonusLabel = FindChild<CTextLabel>(root, "Text_3_0_0");
    CostLabel = FindChild<CTextLabel>(root, costPath);
    SecondLabel = FindChild<CTextLabel>(root, secondPath);
}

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
    // Flips first, so the rest acts on the new state.
    m_bOptional = !m_bOptional;
    if (!m_bOptional) {
        CRonglianPage::ClearIcon(Optional);
        CRonglianPage::SetText(BonusLabel, NO_BONUS);
        return;
    }
    // The switch stays on with nothing to show yet; the next Show with a row fills in the optional
    // material.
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
    // Chances count in 1/10000: with Chance 6500 and enough material the bonus is 10000 - 6500 =
    // 3500, or 35%. At 10000 nothing is left to add, and the test also keeps the unsigned
    // subtraction from wrapping above that.
    CRonglianPage::SetText(BonusLabel, enough && row.Chance < 10000 ? CRonglianPage::Percent(10000u - row.Chance) : NO_BONUS);
}
