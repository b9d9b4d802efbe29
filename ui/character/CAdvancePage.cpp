/*
 * Collects four pieces, prices them and asks for the advance. The slot icons are the only store of
 * the choice: OnSelected puts the pieces into them and OnOK reads them back, so whatever empties
 * an icon also takes its piece out of the request. The result icon is filled separately through
 * ShowResult, once the answer is in.
 */
#include "ui/character/CAdvancePage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/EPlayerInventory.h"
#include "model/Notice.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CDecomposePage.h"
#include "ui/character/CEquipmentChangePanel.h"

#include <string>

namespace {

const char* const LAYOUT = "ronglian/jinjie.csb";

} // namespace

CAdvancePage::CAdvancePage(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes1(ctx, LAYOUT, parent, false);
}

void CAdvancePage::OnCreated()
{
    CWidget* root = GetNode();
    // The buttons are found by tags 0 to 3, and the first child of each carries the icon.
    for (int i = 0; i < SLOTS; ++i) {
        CWidget* button = TaggedFirstChild(root, i);
        auto* host = dynamic_cast<CWidget*>(button ? button->GetFirstChild() : nullptr);
        m_pIcons[i] = BindSlot(button, host, [this](CWidget* w) { OnSelect(w); });
    }
    // Image_8 itself anchors the result effect, while the result icon sits two levels further
    // down, in its first child's first child.
    CSceneNode* result = FindChild<CSceneNode>(root, "Image_8");
    CSceneNode* frame = result ? result->GetFirstChild() : nullptr;
    if (auto* host = dynamic_cast<CWidget*>(frame ? frame->GetFirstChild() : nullptr))
        m_pResultIcon = new CPropIcon(host, ICON_OPTIONS);
    m_pCost = FindChild<CTextLabel>(root, "Image_14:Text_3");
    SetText(m_pCost, "");
    m_pFxAnchor = result;
    BindButton(
        root, "Button_3", [this](CWidget* w) { OnOK(w); }, EClickSound::None);
}

void CAdvancePage::OnSelect(CWidget*)
{
    // The same pieces the decompose page offers: unworn, with nothing done to them.
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowSelectEquipments(
            SLOTS, [this](const std::vector<CProp*>& items) { OnSelected(items); }, &CDecomposePage::CanOffer);
}

void CAdvancePage::OnSelected(const std::vector<CProp*>& items)
{
    CPropEquipment* pieces[SLOTS] = {};
    for (int i = 0; i < SLOTS; ++i) {
        // A short answer is padded with null: with three items picked, pieces[3] is null and its
        // icon is emptied.
        CProp* item = static_cast<size_t>(i) < items.size() ? items[i] : nullptr;
        pieces[i] = AsEquipment(item);
        if (m_pIcons[i])
            m_pIcons[i]->InitByProp(pieces[i]);
    }
    // The piece from an earlier advance must not stand beside a new choice.
    ClearIcon(m_pResultIcon);
    const unsigned int price = CPropEquipment::GetAdvanceMoney(pieces);
    // Refusal has a value of its own, so every other return is shown as a price.
    if (price != CPropEquipment::NO_ADVANCE) {
        SetText(m_pCost, std::to_string(static_cast<int32_t>(price)));
        return;
    }
    WriteNotice("equip_advance_error");
    SetText(m_pCost, "");
    for (CPropIcon* icon : m_pIcons)
        ClearIcon(icon);
}

void CAdvancePage::OnOK(CWidget*)
{
    PlayForgeSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CPropEquipment* pieces[SLOTS] = {};
    CC2S_Advance request;
    for (int i = 0; i < SLOTS; ++i) {
        CProp* item = m_pIcons[i] ? m_pIcons[i]->GetProp() : nullptr;
        // The bag may have changed since the pieces were picked, so each is checked again. One
        // slot that fails drops the whole request, and no partly filled one goes out.
        if (!item || !item->IsValid() || item->GetInventoryID() != PLAYER_INVENTORY_EQUIPMENT)
            return;
        pieces[i] = AsEquipment(item);
        request.m_nPos[i] = static_cast<unsigned short>(item->GetPosIndex());
    }
    // The model judges the same four pieces whose positions were just written into the request.
    if (CPropEquipment::CheckAdvance(player, pieces))
        player->Send(request);
}

void CAdvancePage::ShowResult(CProp* item)
{
    if (!m_pResultIcon)
        return;
    m_pResultIcon->InitByProp(item);
    // A null item has emptied the result icon by now and gets neither notice nor effect.
    if (!item)
        return;
    WriteNotice("update_equip_reforg_3");
    PlayResultFx(m_pFxAnchor);
}
