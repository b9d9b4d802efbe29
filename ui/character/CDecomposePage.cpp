/*
 * Fills the slots with equipment and sends their ids to be broken up. AutoSelect and the picker
 * both deliver a list to OnSelected, and the slot icons are then the only record of the choice,
 * which OnOK reads back. CanOffer is the common filter: it decides what is gathered, what the
 * picker lists and, once more, what is sent. SendAndWait in OnOK is matched by ReleaseResult in
 * OnResult, after which the slots are filled afresh.
 */
#include "ui/character/CDecomposePage.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerInventory.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentChangePanel.h"

#include <algorithm>

namespace {

const char* const LAYOUT = "ronglian/tilian.csb";

} // namespace

CDecomposePage::CDecomposePage(ILoadContext* ctx, CSceneNode* parent)
    : CRonglianPage(&m_trgResult)
    , m_trgResult(this, &CDecomposePage::OnResult)
{
    CreateFromRes1(ctx, LAYOUT, parent, false);
}

void CDecomposePage::OnCreated()
{
    CWidget* root = GetNode();
    for (int i = 0; i < SLOTS; ++i) {
        CWidget* button = TaggedFirstChild(root, i);
        auto* host = dynamic_cast<CWidget*>(button ? button->GetFirstChild() : nullptr);
        m_pIcons[i] = BindSlot(button, host, [this](CWidget* w) { OnSelect(w); });
    }
    BindButton(
        root, "Button_7", [this](CWidget* w) { OnOK(w); }, EClickSound::None);
}

void CDecomposePage::OnShow()
{
    AutoSelect();
}

bool CDecomposePage::CanOffer(CProp* item)
{
    CPropEquipment* piece = AsEquipment(item);
    return piece && !piece->IsEquipped() && piece->CanDecompose();
}

void CDecomposePage::AutoSelect()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* bag = player ? player->GetInventory(PLAYER_INVENTORY_EQUIPMENT) : nullptr;
    std::vector<CProp*> items;
    if (bag)
        for (const CReference<CProp>& item : bag->GetAllProps())
            if (CanOffer(item.GetPtr()))
                items.push_back(item.GetPtr());
    // The order matters because OnSelected takes only the first SLOTS entries: of eight pieces
    // sorted here, the last two are left out. Quality 1 at level 50 goes before quality 2 at level
    // 10, as level counts only between equal qualities.
    std::sort(items.begin(), items.end(), [](const CProp* a, const CProp* b) {
        if (a->GetQuality() != b->GetQuality())
            return a->GetQuality() < b->GetQuality();
        if (a->GetLevel() != b->GetLevel())
            return a->GetLevel() < b->GetLevel();
        return a->GetID() > b->GetID();
    });
    OnSelected(items);
}

void CDecomposePage::OnSelect(CWidget*)
{
    if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
        picker->ShowSelectEquipments(
            SLOTS, [this](const std::vector<CProp*>& items) { OnSelected(items); }, &CDecomposePage::CanOffer);
}

// An empty list is valid and clears the slots; the picker sends one when it is closed with nothing
// ticked.
void CDecomposePage::OnSelected(const std::vector<CProp*>& items)
{
    for (int i = 0; i < SLOTS; ++i)
        if (m_pIcons[i])
            m_pIcons[i]->InitByProp(static_cast<size_t>(i) < items.size() ? items[i] : nullptr);
}

void CDecomposePage::OnOK(CWidget*)
{
    PlayForgeSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    CC2S_Decompose request;
    // Ids are packed to the front: with only slots 0 and 3 filled they go to entries 0 and 1.
    int count = 0;
    for (CPropIcon* icon : m_pIcons) {
        CProp* item = icon ? icon->GetProp() : nullptr;
        // A piece gone meanwhile (sold, put on) is no longer where its address says.
        if (item && item->IsValid() && CanOffer(item))
            request.m_PropIDs[count++] = item->GetPropID();
    }
    if (count > 0)
        SendAndWait(player, request);
}

void CDecomposePage::OnResult()
{
    ReleaseResult();
    AutoSelect();
}
