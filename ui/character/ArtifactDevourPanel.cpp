/*
 * Lets the player feed artifact equipment to a chosen target, which has two separate artifact
 * levels. ShowPropEquipment sets the target and empties the slots; materials then come from the
 * picker or from AutoSelect, and both end in OnSelected, which fills the slots and works out the
 * cost. OnOK checks the choice again and sends it without changing target or slots. The result
 * arrives through OnPropChanged, which redraws the levels and clears the materials.
 */
#include "ui/character/ArtifactDevourPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "data/CFormula.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoPanel.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/shenqitunshi.csb";
const char* const BASE = "Image_1:Image_17:beijingceng";
const char* const CIRCLE = "Image_1:Image_17:beijingceng:heidi:mofazhen";
// In these tables, and in the member arrays filled from them, index 0 belongs to the first
// artifact level and index 1 to the second.
const char* const EXP_LABELS[2] = { "Text_19_1_1_0_1_0", "Text_19_1_1_0_1_0_0" };
const char* const NEEDED_LABELS[2] = { "Text_19_1_1_0_1_2", "Text_19_1_1_0_1_2_0" };
const char* const LEVEL_LABELS[2] = { "Text_19_0_0_1_0", "Text_19_0_0_1_0_0" };
const char* const BARS[2] = { "Image_1:Image_22:LoadingBar_1", "Image_1:Image_22_0:LoadingBar_2" };

// A level is at its highest from here on.
constexpr unsigned char TOP_LEVEL = 10;
// Sent as the position of a slot that holds no material.
constexpr unsigned short NO_MATERIAL = 0xFFFF;

// One level above 0 is enough to count as an artifact. The pointer is used unchecked, so callers
// must pass a real item.
bool IsArtifact(const CPropEquipment* e)
{
    return e->GetArtifactLV1() != 0 || e->GetArtifactLV2() != 0;
}

} // namespace

ArtifactDevourPanel::ArtifactDevourPanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void ArtifactDevourPanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_17:Button_4", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    CWidget* base = FindChild<CWidget>(root, BASE);
    BindButton(
        base, "Button_6_0", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    BindButton(
        base, "Button_6", [this](CWidget* w) { AutoSelect(w); }, EClickSound::Play);

    CWidget* circle = FindChild<CWidget>(root, CIRCLE);
    if (CWidget* host = FindChild<CWidget>(circle, "Image_38_3:di"))
        m_pTargetIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    for (int k = 0; k < SLOTS; ++k) {
        // The icon's host is the first child of the node tagged with the slot number. A missing
        // node or a child that is no widget gives a null slot, and later uses of the icons test
        // for null.
        CSceneNode* holder = circle ? circle->GetChildByTag(k) : nullptr;
        auto* slot = dynamic_cast<CWidget*>(holder ? holder->GetFirstChild() : nullptr);
        m_pMaterialIcons[k] = BindIconSlot(
            slot, 0, [this](CWidget* w) { OnSelect(w); }, EClickSound::Play);
    }
    m_pCost = FindChild<CTextLabel>(circle, "Image_1_0:Text_17");
    for (int i = 0; i < 2; ++i) {
        m_pExp[i] = FindChild<CTextLabel>(circle, EXP_LABELS[i]);
        m_pNeeded[i] = FindChild<CTextLabel>(circle, NEEDED_LABELS[i]);
        m_pLevel[i] = FindChild<CTextLabel>(circle, LEVEL_LABELS[i]);
        m_pBar[i] = FindChild<CLoadingBar>(root, BARS[i]);
        if (m_pBar[i])
            m_pBar[i]->SetPercent(0.0f);
    }
    SetLabelNumber(m_pCost, 0);
}

void ArtifactDevourPanel::ShowPropEquipment(CPropEquipment* target)
{
    // Without a target the panel neither opens nor gives up the target it had.
    if (!target)
        return;
    m_pTarget = target;
    if (m_pTargetIcon)
        m_pTargetIcon->InitByProp(target);
    // Materials chosen for an earlier target may not suit this one. Clearing them does not touch
    // the cost label, so it is set to 0 separately.
    ClearMaterials();
    SetLabelNumber(m_pCost, 0);
    Refresh();
    Open();
}

void ArtifactDevourPanel::Refresh()
{
    const CPropEquipment* target = m_pTarget.GetPtr();
    if (!target)
        return;
    const unsigned char levels[2] = { target->GetArtifactLV1(), target->GetArtifactLV2() };
    const unsigned char exps[2] = { target->GetArtifactExp1(), target->GetArtifactExp2() };
    for (int i = 0; i < 2; ++i) {
        SetLabelNumber(m_pLevel[i], levels[i]);
        SetLabelNumber(m_pExp[i], exps[i]);
        // The level argument is 8-bit, as the table's: past 255 it finds no row.
        const SArtifactDevourData* next
            = CFormula::Inst().GetArtifactDevourDataByLV(static_cast<uint8_t>(levels[i] + 1));
        // Without a next row the level is at its end: nothing more is needed.
        if (next)
            SetLabelNumber(m_pNeeded[i], next->PointsToLevel);
        else
            SetText(m_pNeeded[i], "");
        // The bar shows the points held as a share of those needed: 30 of 120 gives 25 percent.
        // With no next row the bar is full, and the test for 0 also avoids a division by zero.
        const float percent = next && next->PointsToLevel != 0
            ? static_cast<float>(exps[i]) * 100.0f / static_cast<float>(next->PointsToLevel)
            : 100.0f;
        if (m_pBar[i])
            m_pBar[i]->SetPercent(percent);
    }
}

// Decides what the picker offers and what AutoSelect takes. The item must be another artifact that
// is not worn, and the target must still have a use for its kind: special pieces are matched to
// the second level and the others to the first.
bool ArtifactDevourPanel::IsMaterial(CProp* candidate) const
{
    const CPropEquipment* target = m_pTarget.GetPtr();
    auto* item = candidate && candidate->IsEquip() ? dynamic_cast<CPropEquipment*>(candidate) : nullptr;
    if (!target || !item || item->IsEquipped() || item == target || !IsArtifact(item))
        return false;
    const unsigned char lv1 = target->GetArtifactLV1();
    const unsigned char lv2 = target->GetArtifactLV2();
    // A first level at its highest with no second level takes nothing more: the
    // model would take the materials and the money for no gain.
    if (lv1 >= TOP_LEVEL && lv2 == 0)
        return false;
    // A target with only a second level, already at 10, gains nothing from special pieces. The
    // last test refuses ordinary ones for it, so no material is left.
    if (lv2 >= TOP_LEVEL && lv1 == 0 && item->IsSpecial())
        return false;
    if (lv1 >= TOP_LEVEL && lv2 >= TOP_LEVEL)
        return false;
    // A target with only a second level takes special pieces alone: with levels 0 and 3 an
    // ordinary piece is refused and a special one accepted.
    return !(lv1 == 0 && lv2 != 0 && !item->IsSpecial());
}

void ArtifactDevourPanel::OnSelect(CWidget*)
{
    CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst();
    if (!m_pTarget || !picker)
        return;
    // Both callbacks capture this panel, so it must live as long as the picker can call them. The
    // filter reads the target at the time it is called, not the one held now.
    picker->ShowSelectEquipments(
        SLOTS, [this](const std::vector<CProp*>& items) { OnSelected(items); },
        [this](CProp* candidate) { return IsMaterial(candidate); });
}

void ArtifactDevourPanel::OnSelected(const std::vector<CProp*>& items)
{
    // The new choice replaces the whole old one. Slots past the end of a short list are emptied,
    // and items beyond the last slot are ignored.
    for (int k = 0; k < SLOTS; ++k) {
        CProp* item = static_cast<size_t>(k) < items.size() ? items[k] : nullptr;
        m_pMaterials[k] = item;
        if (m_pMaterialIcons[k])
            m_pMaterialIcons[k]->InitByProp(item);
    }
    // The cost is summed from the stored materials, so the slots have to be filled first.
    ShowCost();
    Refresh();
}

void ArtifactDevourPanel::AutoSelect(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
    if (!m_pTarget || !bag)
        return;
    std::vector<CProp*> kept;
    for (const CReference<CProp>& item : bag->GetAllProps())
        if (item && IsMaterial(item.GetPtr()))
            kept.push_back(item.GetPtr());
    // The plainest first: lowest quality, then lowest level, then the highest template id.
    std::sort(kept.begin(), kept.end(), [](const CProp* a, const CProp* b) {
        // Quality outweighs level: a piece of quality 1 and level 20 is used before one of quality
        // 2 and level 1.
        if (a->GetQuality() != b->GetQuality())
            return a->GetQuality() < b->GetQuality();
        if (a->GetLevel() != b->GetLevel())
            return a->GetLevel() < b->GetLevel();
        return a->GetID() > b->GetID();
    });
    // The whole sorted list can be passed on, since OnSelected takes only as many as there are
    // slots.
    OnSelected(kept);
}

void ArtifactDevourPanel::OnOK(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropEquipment* target = m_pTarget.GetPtr();
    if (!player || !target)
        return;
    // Note which kinds are among the materials, as each kind has its own limit below. Empty slots
    // fail the cast and set neither flag.
    bool normal = false;
    bool special = false;
    for (const CReference<CProp>& material : m_pMaterials)
        if (auto* item = dynamic_cast<CPropEquipment*>(material.GetPtr()))
            (item->IsSpecial() ? special : normal) = true;
    const unsigned char lv1 = target->GetArtifactLV1();
    const unsigned char lv2 = target->GetArtifactLV2();
    // A full first level stops ordinary pieces, and stops everything when there is no second
    // level. With levels 10 and 4, a choice of special pieces alone goes on.
    if ((lv1 >= TOP_LEVEL && lv2 == 0) || (lv1 >= TOP_LEVEL && normal)) {
        WriteNotice("ArtifactLV1_is_max");
        return;
    }
    // The same limit for the second level, which only special pieces would raise.
    if (lv2 >= TOP_LEVEL && special) {
        WriteNotice("ArtifactLV2_is_max");
        return;
    }
    // The request names the target by where it is now: it must still be the player's.
    if ((lv1 == 0 && lv2 != 0 && normal) || (lv1 == 0 && lv2 == 0) || !IsTargetAtItsAddress()) {
        WriteNotice("Requset_failure");
        return;
    }
    CC2S_ArtifactDevour request;
    request.m_PropID = target->GetPropID();
    // Materials are named by their bag position, read at the moment of sending, so a piece moved
    // since it was chosen is still named correctly.
    for (int k = 0; k < SLOTS; ++k)
        request.m_nPos[k]
            = m_pMaterials[k] ? static_cast<unsigned short>(m_pMaterials[k]->GetPosIndex()) : NO_MATERIAL;
    player->Send(request);
}

void ArtifactDevourPanel::OnHide(CWidget*)
{
    Close();
}

void ArtifactDevourPanel::OnPropChanged(SPropChangeEvent* event)
{
    if (!event || !event->m_pProp)
        return;
    // Any change to the target drops the chosen materials, since the levels they were picked for
    // may have moved. The equipment detail panel is refreshed as well if it exists. Returning here
    // is enough, because IsMaterial refuses the target as its own material.
    if (event->m_pProp == m_pTarget.GetPtr()) {
        Refresh();
        SetLabelNumber(m_pCost, 0);
        ClearMaterials();
        if (CEquipmentInfoPanel* detail = CEquipmentInfoPanel::Inst())
            detail->Refresh();
        return;
    }
    for (int k = 0; k < SLOTS; ++k) {
        // A changed material keeps its slot while it is still in the equipment bag; one that has
        // left the bag is taken out.
        if (m_pMaterials[k].GetPtr() != event->m_pProp || InEquipmentBag(m_pMaterials[k].GetPtr()))
            continue;
        m_pMaterials[k] = nullptr;
        if (m_pMaterialIcons[k])
            m_pMaterialIcons[k]->InitByProp(nullptr);
        // The slot is emptied before this, so the new cost covers only the materials that remain.
        ShowCost();
    }
}

// Leaves the cost label alone; both callers set it to 0 themselves.
void ArtifactDevourPanel::ClearMaterials()
{
    for (int k = 0; k < SLOTS; ++k) {
        m_pMaterials[k] = nullptr;
        if (m_pMaterialIcons[k])
            m_pMaterialIcons[k]->InitByProp(nullptr);
    }
}

void ArtifactDevourPanel::ShowCost()
{
    if (!m_pTarget)
        return;
    // The array keeps one entry per slot, with null for an empty one, so positions match the slots
    // on screen.
    CPropEquipment* materials[SLOTS];
    for (int k = 0; k < SLOTS; ++k)
        materials[k] = dynamic_cast<CPropEquipment*>(m_pMaterials[k].GetPtr());
    // The model's sum read as the signed value the label shows; below 0 shows "0".
    const auto cost = static_cast<int32_t>(m_pTarget->GetArtifactDevourMoney(materials));
    SetLabelNumber(m_pCost, cost < 0 ? 0 : cost);
}
