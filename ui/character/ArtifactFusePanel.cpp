/*
 * Takes one fuse from the choice of a material to the display of the fused piece.
 * ShowPropEquipment sets the target and clears what an earlier use left, OnSelect opens the picker
 * with IsMaterial as its filter, and the answer comes back through OnSelected to SetMaterial. OnOK
 * only sends the request and changes nothing on the panel. The slots change later, when
 * OnPropChanged hears about the target or the material, so the two references must still name the
 * same items by then.
 */
#include "ui/character/ArtifactFusePanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/Notice.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoPanel.h"

#include <string>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/shenqironghe.csb";
const char* const FRAME = "Image_1:Image_24:Image_19:Image_11:Image_10";
const char* const FUSED_FX = "hushenfuduihuan/fx/Node.csb";
constexpr unsigned int ICON_LEVELS = CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL;

// The null check covers an icon whose host was not found in the layout. A null item is how this
// panel empties an icon.
void ShowIcon(CPropIcon* icon, CProp* item)
{
    if (icon)
        icon->InitByProp(item);
}

} // namespace

ArtifactFusePanel::ArtifactFusePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void ArtifactFusePanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    BindButton(
        root, "Image_1:Image_24:Button_15", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    CWidget* frame = FindChild<CWidget>(root, FRAME);
    if (CWidget* host = FindChild<CWidget>(frame, "Image_2:Button_1"))
        m_pTargetIcon = new CPropIcon(host, ICON_LEVELS);
    if (CWidget* host = FindChild<CWidget>(frame, "Image_2_0_0:Button_17"))
        m_pResultIcon = new CPropIcon(host, ICON_LEVELS);
    m_pMaterialIcon = BindIconSlot(
        FindChild<CWidget>(frame, "Image_2_0:Button_16"), 0, [this](CWidget* w) { OnSelect(w); },
        EClickSound::Play);
    BindButton(
        frame, "Button_2", [this](CWidget* w) { OnOK(w); }, EClickSound::Play);
    m_pEffectHost = FindChild<CWidget>(frame, "Panel_1");
    m_pTargetName = FindChild<CTextLabel>(frame, "Text_7");
    m_pMaterialName = FindChild<CTextLabel>(frame, "Text_7_0");
    m_pResultName = FindChild<CTextLabel>(frame, "Text_7_0_0");
}

void ArtifactFusePanel::ShowPropEquipment(CPropEquipment* target)
{
    // With no target the panel keeps the piece and the material it had.
    if (!target)
        return;
    m_pTarget = target;
    ShowIcon(m_pTargetIcon, target);
    ShowIcon(m_pResultIcon, nullptr);
    SetText(m_pResultName, "");
    SetText(m_pTargetName, target->GetPropName());
    // A material left from the last target was filtered against that target's type and kind, so it
    // must not carry over to this one.
    SetMaterial(nullptr);
    Open();
}

// The kinds must differ and the types must match. For a special target, an unworn piece of the
// same type that is not special passes with levels 0 and 3, and fails with 0 and 0.
bool ArtifactFusePanel::IsMaterial(CProp* candidate) const
{
    const CPropEquipment* target = m_pTarget.GetPtr();
    auto* item = candidate && candidate->IsEquip() ? dynamic_cast<CPropEquipment*>(candidate) : nullptr;
    return target && item && item->IsSpecial() != target->IsSpecial()
        && (item->GetArtifactLV1() != 0 || item->GetArtifactLV2() != 0) && !item->IsEquipped()
        && item != target && item->GetType() == target->GetType();
}

void ArtifactFusePanel::OnSelect(CWidget*)
{
    CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst();
    if (!m_pTarget || !picker)
        return;
    // The filter reads m_pTarget whenever the picker calls it, so it judges by the target of that
    // moment and not by one captured here.
    picker->ShowSelectEquipment([this](const std::vector<CProp*>& items) { OnSelected(items); },
        [this](CProp* candidate) { return IsMaterial(candidate); });
}

void ArtifactFusePanel::OnSelected(const std::vector<CProp*>& items)
{
    // An empty answer keeps the material chosen before.
    if (!items.empty())
        SetMaterial(items.front());
}

void ArtifactFusePanel::SetMaterial(CProp* material)
{
    // Reference, icon and name change only here, so what the player sees is what OnOK will send.
    m_pMaterial = material;
    ShowIcon(m_pMaterialIcon, material);
    SetText(m_pMaterialName, material ? material->GetPropName() : std::string());
}

void ArtifactFusePanel::OnOK(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropEquipment* target = m_pTarget.GetPtr();
    if (!player || !target)
        return;
    // The request names the target by where it is now: it must still be the player's.
    if (!m_pMaterial || (target->GetArtifactLV1() != 0 && target->GetArtifactLV2() != 0)
        || !IsTargetAtItsAddress()) {
        // Three cases share this notice: no material, a target that already has both levels (2 and
        // 5, say), and a target no longer at its address.
        WriteNotice("Requset_failure");
        return;
    }
    if (player->GetMoney() < CPropEquipment::FUSE_MONEY) {
        WriteNotice("general_info_lack_coin");
        return;
    }
    CC2S_ArtifactFuse request;
    request.m_PropID = target->GetPropID();
    // The material is named by its position and not by an id, so the position is read at the
    // moment of sending; the item may have moved since it was picked.
    request.m_nPos = static_cast<unsigned short>(m_pMaterial->GetPosIndex());
    player->Send(request);
}

void ArtifactFusePanel::OnHide(CWidget*)
{
    Close();
}

void ArtifactFusePanel::OnPropChanged(SPropChangeEvent* event)
{
    if (!event || !event->m_pProp)
        return;
    CPropEquipment* target = m_pTarget.GetPtr();
    if (event->m_pProp != target) {
        // The material left its slot in the bag (the fuse destroys it first).
        if (event->m_pProp == m_pMaterial.GetPtr() && !InEquipmentBag(m_pMaterial.GetPtr()))
            SetMaterial(nullptr);
        // A change to a material that still lies in the bag ends here too and leaves it chosen.
        return;
    }
    // The fuse changes the target in place, so the same object now serves as the result. It cannot
    // be null here, because it equals the event's item, which was checked above.
    ShowIcon(m_pResultIcon, event->m_pProp);
    SetText(m_pResultName, target->GetPropName());
    WriteNotice("update_equip_reforg_5");
    CFxManager::Inst()->PlayFx(FUSED_FX, m_pEffectHost, nullptr, nullptr);
    ShowIcon(m_pTargetIcon, nullptr);
    // Spent: the fuse has destroyed it.
    SetMaterial(nullptr);
    if (CEquipmentInfoPanel* detail = CEquipmentInfoPanel::Inst())
        detail->Refresh();
}
