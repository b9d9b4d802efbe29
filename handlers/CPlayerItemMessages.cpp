// Answers to item, equipment, pet, gem, artifact, gift-box and skill requests: each
// looks its items up and runs the model operation the server ran. A lookup that finds
// nothing ends the handler before the shared generator is touched.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "app/CMainPanel.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropIcon.h"
#include "uikit/CUIFrame.h"
#include "engine/CWidget.h"
#include "model/CPropTemplateGiftBox.h"
#include "model/CSeededDraws.h"
#include "protocol/ForgeMessages.h"
#include "protocol/ItemMessages.h"
#include "protocol/MessageTail.h"
#include "protocol/PetMessages.h"
#include "protocol/SkillMessages.h"
#include "ui/character/CAdvancePage.h"
#include "ui/character/CInventoryPage.h"
#include "ui/pets/CPetAdvance.h"

namespace {

// Repeats on the client the item, equipment, pet and skill changes that the server has announced.
// Where an operation needs the server's draws, the handler puts a CSeededDraws built from the
// message's m_nSeed in scope around the model call; where the message states the outcome itself,
// that value is passed on instead. Equipment is found by prop ID or bag position and pets by pet
// position. Screens are touched only after the model has changed, and a screen that does not exist
// is skipped.
constexpr uint16_t NO_ITEM = 0xffff;

} // namespace

template <> void CPlayer::OnPackage(const CS2C_AddProp* msg)
{
    CBufReader tail = GetMessageTail(*msg);
    // The item is built from the message's tail; if none comes out of it, nothing is picked up.
    CReference<CProp> prop(CProp::CreatePropFromBuf(tail));
    if (prop)
        PickUpProp(prop, false);
}

template <> void CPlayer::OnPackage(const CS2C_RemoveProp* msg)
{
    DestroyProp(msg->m_nInventory, msg->m_nPos, false);
}

template <> void CPlayer::OnPackage(const CS2C_ConsumeProp* msg)
{
    ConsumeProp(msg->m_nInventory, msg->m_nTemplateID, msg->m_nCount, false);
}

template <> void CPlayer::OnPackage(const CS2C_Equip* msg)
{
    Equip(msg->m_nPos, msg->m_nPetPos);
}

template <> void CPlayer::OnPackage(const CS2C_UnEquip* msg)
{
    UnEquip(msg->m_nSlot, msg->m_nPetPos);
}

template <> void CPlayer::OnPackage(const CS2C_AnswerBatchSellProp*)
{
    // The answer's fields are not used: its arrival alone tells the page that the sale is done.
    if (CInventoryPage* page = CInventoryPage::Inst())
        page->OnAnswerBatchSell();
}

template <> void CPlayer::OnPackage(const CS2C_Compose* msg)
{
    // The seed stays in force until the handler returns, so the draws made inside Compose follow
    // the message's seed.
    CSeededDraws seeded(msg->m_nSeed);
    CProp::Compose(this, msg->m_nTemplateID, msg->m_nCount);
}

template <> void CPlayer::OnPackage(const CS2C_ComposeArtifact* msg)
{
    // The reference keeps the item valid through ComposeArtifact even if the operation takes it
    // out of the bag.
    CReference<CProp> item(m_Inventories[PLAYER_INVENTORY_GOODS].GetProp(msg->m_nPos));
    if (!item)
        return;
    CSeededDraws seeded(msg->m_nSeed);
    item->ComposeArtifact(this);
}

template <> void CPlayer::OnPackage(const CS2C_ExtendEquipmentInventory*)
{
    ExtendEquipmentInventory();
    if (CInventoryPage* page = CInventoryPage::Inst())
        page->RefreshInventorySize();
}

template <> void CPlayer::OnPackage(const CS2C_Strengthen* msg)
{
    // Success comes from the message, so this replay sets no seed. The protect and success fields
    // become true for any nonzero value.
    if (CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID))
        item->Strengthen(this, msg->m_nProtect != 0, msg->m_nSuccess != 0);
}

template <> void CPlayer::OnPackage(const CS2C_Append* msg)
{
    if (CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID))
        item->Append(this, msg->m_nProtect != 0, msg->m_nSuccess != 0);
}

template <> void CPlayer::OnPackage(const CS2C_Foster* msg)
{
    CReference<CPropEquipment> item(GetEquipmentByPropID(msg->m_PropID));
    if (!item)
        return;
    // The seed is set only once the item is known to exist, so a failed lookup leaves the
    // generator alone.
    CSeededDraws seeded(msg->m_nSeed);
    item->Foster(this);
}

template <> void CPlayer::OnPackage(const CS2C_Advance* msg)
{
    CPropEquipment* items[CPropEquipment::ADVANCE_ITEMS] = {};
    bool any = false;
    // Each result keeps the index of its position in the message, and a position without equipment
    // stays null. One hit is enough to go on: if only m_nPos[0] finds an item, Advance gets that
    // item and nulls.
    for (int i = 0; i < CPropEquipment::ADVANCE_ITEMS; ++i) {
        items[i] = GetBagEquipment(msg->m_nPos[i]);
        any = any || items[i] != nullptr;
    }
    if (!any)
        return;
    CSeededDraws seeded(msg->m_nSeed);
    CReference<CPropEquipment> result = CPropEquipment::Advance(this, items);
    // The page shows the new item while the replay's draws are still in force.
    if (CAdvancePage* page = CAdvancePage::Inst())
        page->ShowResult(result);
}

template <> void CPlayer::OnPackage(const CS2C_Inherit* msg)
{
    CReference<CPropEquipment> target(GetEquipmentByPropID(msg->m_TargetID));
    CReference<CPropEquipment> source(GetEquipmentByPropID(msg->m_SourceID));
    // Both items must be found; with either one missing the other is left unchanged.
    if (target && source)
        target->Inherit(this, source, msg->m_nFlags);
}

template <> void CPlayer::OnPackage(const CS2C_Decompose* msg)
{
    CReference<CPropEquipment> item(GetEquipmentByPropID(msg->m_PropID));
    if (!item)
        return;
    CSeededDraws seeded(msg->m_nSeed);
    item->Decompose(this);
}

template <> void CPlayer::OnPackage(const CS2C_StrengthenCloak*)
{
    CPropEquipment::StrengthenCloak(this);
}

template <> void CPlayer::OnPackage(const CS2C_SummonPet* msg)
{
    SummonPet(msg->m_nPetPos);
}

template <> void CPlayer::OnPackage(const CS2C_UnSummonPet*)
{
    UnSummonPet();
}

template <> void CPlayer::OnPackage(const CS2C_FosterPet* msg)
{
    CReference<CPropPet> pet(GetPet(msg->m_nPetPos));
    if (!pet)
        return;
    CSeededDraws seeded(msg->m_nSeed);
    pet->Foster(this, msg->m_nKind);
}

template <> void CPlayer::OnPackage(const CS2C_FosterPetConfirm* msg)
{
    if (CPropPet* pet = GetPet(msg->m_nPetPos))
        pet->FosterConfirm(this);
}

template <> void CPlayer::OnPackage(const CS2C_AdvancePet* msg)
{
    CPropPet* pet = GetPet(msg->m_nPetPos);
    if (!pet)
        return;
    // The pet is advanced first, so the page refreshes its count from the state after the change.
    pet->Advance(this, msg->m_nBookID);
    if (CPetAdvance* page = CPetAdvance::Inst())
        page->RefreshAdvanceCount();
}

template <> void CPlayer::OnPackage(const CS2C_SelectPetAura* msg)
{
    if (CPropPet* pet = GetPet(msg->m_nPetPos))
        pet->SelectAura(this, msg->m_nAuraID, msg->m_nSlot);
}

template <> void CPlayer::OnPackage(const CS2C_SelectGem* msg)
{
    if (CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID))
        item->InlayGem(this, msg->m_nGemID, msg->m_nHole);
}

template <> void CPlayer::OnPackage(const CS2C_TakeOffGem* msg)
{
    if (CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID))
        item->TakeOffGem(this);
}

template <> void CPlayer::OnPackage(const CS2C_OpenHole* msg)
{
    if (CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID))
        item->OpenHole(this, msg->m_nHole);
}

template <> void CPlayer::OnPackage(const CS2C_ArtifactDevour* msg)
{
    CReference<CPropEquipment> target(GetEquipmentByPropID(msg->m_PropID));
    if (!target)
        return;
    CPropEquipment* materials[CPropEquipment::DEVOUR_ITEMS] = {};
    // NO_ITEM marks an unused slot and becomes null without a lookup. Slots are not packed
    // together, and ArtifactDevour is called even when all of them are null, unlike Advance, which
    // needs at least one item.
    for (int i = 0; i < CPropEquipment::DEVOUR_ITEMS; ++i)
        materials[i] = msg->m_nPos[i] == NO_ITEM ? nullptr : GetBagEquipment(msg->m_nPos[i]);
    target->ArtifactDevour(this, materials);
}

template <> void CPlayer::OnPackage(const CS2C_ArtifactFuse* msg)
{
    if (CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID))
        item->ArtifactFuse(this, msg->m_nPos);
}

template <> void CPlayer::OnPackage(const CS2C_AttributeChange* msg)
{
    CPropEquipment* item = GetEquipmentByPropID(msg->m_PropID);
    if (!item)
        return;
    bool locks[CPropEquipment::ADD_ATTR_COUNT];
    // Lock values of 0, 1 and 2 become false, true and true; the index ties each lock to its
    // attribute.
    for (int i = 0; i < CPropEquipment::ADD_ATTR_COUNT; ++i)
        locks[i] = msg->m_nLock[i] != 0;
    // Drawn from the shared generator as it stands, as the server's draws are.
    item->AttributeChange(this, locks, msg->m_nPayType);
}

template <> void CPlayer::OnPackage(const CS2C_OpenGiftBox* msg)
{
    CReference<CProp> box(m_Inventories[PLAYER_INVENTORY_GOODS].GetProp(msg->m_nPos));
    // An empty position and an item whose template is not a gift box both end here, before any
    // draw is made.
    auto* giftBox = box ? dynamic_cast<CPropTemplateGiftBox*>(box->GetTemplate()) : nullptr;
    if (giftBox == nullptr)
        return;
    CReference<CProp> shown;
    {
        // The inner block ends the seeded draws as soon as the box is open, so the effect and icon
        // below do not run under the message's seed.
        CSeededDraws seeded(msg->m_nSeed);
        shown = giftBox->Open(this, box);
    }
    // The box has been opened by now and the rest is display only, so the returns from here on
    // skip the show without undoing the opening.
    if (!shown || giftBox->GetFx().empty())
        return;
    CMainPanel* main = CMainPanel::Inst();
    CSceneNode* overlay = main ? main->GetBlackPanel() : nullptr;
    if (overlay == nullptr)
        return;
    float seconds = 0.0f;
    CSceneNode* effect = CFxManager::Inst()->PlayFx(giftBox->GetFx().c_str(), overlay, &seconds, nullptr);
    // The length reported by PlayFx is scaled by 1000 and its fraction cut off, so 1.5 becomes
    // 1500. It starts at 0 in case PlayFx does not set it. The panel is shown before the effect is
    // tested, so a missing effect still brings it up.
    main->ShowBlackPanel(static_cast<unsigned int>(seconds * 1000.0f));
    if (effect == nullptr)
        return;
    // The cast also gives null when the node at the icon path is not a widget, and then the effect
    // plays without an icon.
    auto* host = dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(effect, giftBox->GetIconPath().c_str()));
    if (host == nullptr)
        return;
    // The icon belongs to the effect's node and goes with it.
    auto* icon = new CPropIcon(host, 3);
    icon->InitTemplate(shown->GetID(), static_cast<uint16_t>(shown->GetStackCount()), 0);
}

template <> void CPlayer::OnPackage(const CS2C_SelectSkill* msg)
{
    // NO_PET as owner means the player's own skill, and only this branch uses m_nPage. Any other
    // owner is taken as a pet position.
    if (msg->m_nOwner == NO_PET) {
        SelectSkill(msg->m_nPage, msg->m_nSkill);
        return;
    }
    if (CPropPet* pet = GetPet(msg->m_nOwner))
        pet->SelectSkill(this, msg->m_nSkill);
}

template <> void CPlayer::OnPackage(const CS2C_PetSendFangSheng*) { }
