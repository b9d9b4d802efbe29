/*
 * Moves one kind of enhancement between two chosen pieces. The kind in m_nKind steers everything:
 * the picker's filter, the price and the flag in the request. m_bChoosingSource remembers which
 * slot the open picker serves, so OnSelected knows where to put the choice. Changing the kind
 * empties both slots, because their pieces were filtered for the old one. OnOK sends through
 * SendAndWait, and OnResult calls ReleaseResult and clears the page for the next pair.
 */
#include "ui/character/CInheritPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "data/CFormula.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPropEquipment.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"

#include <string>

namespace {

const char* const LAYOUT = "ronglian/chuancheng.csb";

// False for a missing icon, for an empty one and for a piece that has become invalid since it was
// chosen.
bool IsValidItem(const CPropIcon* icon)
{
    const CProp* item = icon ? icon->GetProp() : nullptr;
    return item && item->IsValid();
}

} // namespace

CInheritPage::CInheritPage(ILoadContext* ctx, CSceneNode* parent)
    : CRonglianPage(&m_trgResult)
    , m_trgResult(this, &CInheritPage::OnResult)
{
    CreateFromRes1(ctx, LAYOUT, parent, false);
}

void CInheritPage::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* sourceSlot = FindChild<CWidget>(root, "Image_4:Button_1");
    m_pSource = BindSlot(sourceSlot, FindChild<CWidget>(sourceSlot, "Panel_1"), [this](CWidget* w) { OnSelect1(w); });
    CWidget* targetSlot = FindChild<CWidget>(root, "Image_8:Button_2");
    m_pTarget = BindSlot(targetSlot, FindChild<CWidget>(targetSlot, "Panel_1"), [this](CWidget* w) { OnSelect2(w); });
    // A box's tag is its kind, 0 to 3; OnSelectType reads it back from there. The box of the
    // starting kind is ticked here.
    for (uint8_t k = 0; k < KINDS; ++k) {
        m_pBoxes[k] = BindCheckBox(
            dynamic_cast<CCheckBox*>(root->GetChildByTag(k)),
            [this](CCheckBox* box, ECheckBoxEvent event) { OnSelectType(box, event); }, EClickSound::None);
        if (m_pBoxes[k])
            m_pBoxes[k]->SetSelected(k == m_nKind);
    }
    m_pCost = FindChild<CTextLabel>(root, "Image_12:Text_2");
    m_pSecond = FindChild<CTextLabel>(root, "Image_14:Text_3");
    m_pFxAnchor = FindChild<CSceneNode>(root, "Panel_1");
    BindButton(
        root, "Button_3", [this](CWidget* w) { OnOK(w); }, EClickSound::None);
    SetText(m_pCost, "");
    SetText(m_pSecond, "");
}

void CInheritPage::OnSelect1(CWidget*)
{
    OpenPicker(true);
}

void CInheritPage::OnSelect2(CWidget*)
{
    OpenPicker(false);
}

void CInheritPage::OpenPicker(bool source)
{
    // Set before the picker opens, since both the filter and OnSelected read it.
    m_bChoosingSource = source;
    // Both slots are checked, not just the one being chosen, so a piece that went invalid in the
    // other slot disappears too.
    for (CPropIcon* icon : { m_pSource, m_pTarget })
        if (icon && !IsValidItem(icon))
            icon->InitByProp(nullptr);
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowSelectEquipment([this](const std::vector<CProp*>& items) { OnSelected(items); },
            [this](CProp* item) { return SelectFilterFunc(item); });
}

bool CInheritPage::SelectFilterFunc(CProp* item) const
{
    // Each kind is one bit of the piece's inherit type: kind 2 tests 1 << 2 = 4. The type is asked
    // for the role being chosen, so a piece can fit as source and not as target.
    const CPropEquipment* piece = AsEquipment(item);
    return piece && (piece->GetInheritType(m_bChoosingSource) & (1u << m_nKind)) != 0;
}

void CInheritPage::OnSelected(const std::vector<CProp*>& items)
{
    // An empty choice clears the slot, and ShowPrice then empties the price as well.
    CPropIcon* icon = m_bChoosingSource ? m_pSource : m_pTarget;
    if (icon)
        icon->InitByProp(items.empty() ? nullptr : items.front());
    ShowPrice();
}

void CInheritPage::ShowPrice()
{
    CPropEquipment* source = AsEquipment(m_pSource ? m_pSource->GetProp() : nullptr);
    CPropEquipment* target = AsEquipment(m_pTarget ? m_pTarget->GetProp() : nullptr);
    if (!source || !target) {
        SetText(m_pCost, "");
        SetText(m_pSecond, "");
        return;
    }
    // Four pairs (money, second value) by kind; the first two are per source level.
    const uint32_t* pairs = CFormula::Inst().GetInheritData();
    // With kind 1, a source at append level 6 and the pair 500 and 20 in pairs[2] and pairs[3],
    // the labels show 3000 and 120. Kinds 2 and 3 keep factor 1 and show their pair as it is. The
    // 64-bit factor makes the products 64-bit before they are cut to 32 bits for display.
    long long factor = 1;
    if (m_nKind == 0)
        factor = source->GetStrengthenLevel();
    else if (m_nKind == 1)
        factor = source->GetAppendLevel();
    const auto money = static_cast<int32_t>(pairs[2 * m_nKind]);
    const auto second = static_cast<int32_t>(pairs[2 * m_nKind + 1]);
    SetText(m_pCost, std::to_string(static_cast<int32_t>(money * factor)));
    SetText(m_pSecond, std::to_string(static_cast<int32_t>(second * factor)));
}

void CInheritPage::OnSelectType(CCheckBox* box, ECheckBoxEvent event)
{
    // A missing box gives -1, which the range check turns away.
    const int tag = box ? box->GetTag() : -1;
    if (tag < 0 || tag >= KINDS)
        return;
    if (event == ECheckBoxEvent::Unselected) {
        // The current kind cannot be unticked.
        if (tag == m_nKind)
            box->SetSelected(true);
        return;
    }
    if (tag == m_nKind)
        return;
    // Changed before the other boxes are unticked: should that raise Unselected events, their tags
    // no longer match m_nKind and the old box isn't ticked again.
    m_nKind = static_cast<uint8_t>(tag);
    for (uint8_t k = 0; k < KINDS; ++k)
        if (m_pBoxes[k] && k != m_nKind)
            m_pBoxes[k]->SetSelected(false);
    Clear();
}

void CInheritPage::Clear()
{
    ClearIcon(m_pSource);
    ClearIcon(m_pTarget);
    SetText(m_pCost, "");
    SetText(m_pSecond, "");
}

void CInheritPage::OnOK(CWidget*)
{
    PlayForgeSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    // Checked again here, because a piece may have become invalid since it was chosen. Passing
    // also proves that both icons exist, which the next lines need.
    if (!player || !IsValidItem(m_pSource) || !IsValidItem(m_pTarget))
        return;
    CPropEquipment* source = AsEquipment(m_pSource->GetProp());
    CPropEquipment* target = AsEquipment(m_pTarget->GetProp());
    const auto bit = static_cast<unsigned char>(1u << m_nKind);
    // The target checks the source for this one kind; a negative result is a refusal, and nothing
    // is sent.
    if (!source || !target || target->CheckInherit(player, source, bit) < 0)
        return;
    CC2S_Inherit request;
    request.m_TargetID = target->GetPropID();
    request.m_SourceID = source->GetPropID();
    request.m_nFlags = bit;
    SendAndWait(player, request);
}

void CInheritPage::OnResult(unsigned int code)
{
    ReleaseResult();
    // Both slots are emptied whatever the code; only a nonzero one plays the effect.
    Clear();
    if (code != 0)
        PlayResultFx(m_pFxAnchor);
}
