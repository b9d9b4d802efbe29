/*
 * Shows a pet's aura slots and sends the server a request to put a chosen item into one of them. A
 * tap on a frame or its icon ends in OnSelectAura, which records the slot, redraws the description
 * and, if the pet's star suffices, opens the picker. The picker's answer goes to OnSelected, which
 * sends the request for the slot in m_nChosen. The panel does not change the pet itself: it waits
 * for a change event about that pet and then redraws.
 */
#include "ui/pets/CPetAuraPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/EPlayerEvent.h"
#include "model/EPropType.h"
#include "model/SPropChangeEvent.h"
#include "protocol/PetMessages.h"
#include "ui/character/CPropSelectPanel.h"

#include <string>

namespace {

const char* const BASE = "Image_1:Image_16:beijingtu";

} // namespace

CPetAuraPanel::CPetAuraPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgChanged(this, &CPetAuraPanel::OnPropChanged)
{
    CreateFromRes(ctx, "chongwuxitong/chongwutianfu.csb", parent, false);
    if (GetNode())
        GetNode()->SetVisible(false);
}

void CPetAuraPanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* base = FindChild<CWidget>(root, BASE);
    for (int i = 0; i < CPropPet::AURA_COUNT && base; ++i) {
        CWidget* slot = FindChildByTag<CWidget>(base, i);
        // Each slot holds its frame as first child and its name label as second. A slot without a
        // proper frame is skipped whole, leaving null entries that Refresh tolerates.
        auto* frame = slot ? dynamic_cast<CWidget*>(slot->GetChildAt(0)) : nullptr;
        if (!frame)
            continue;
        BindButton(
            frame, [this](CWidget* w) { OnSelectAura1(w); }, EClickSound::Play);
        m_pIcons[i] = new CPropIcon(
            frame, [this](CPropIcon* icon) { OnSelectAura(icon); }, 0);
        m_pNames[i] = dynamic_cast<CTextLabel*>(slot->GetChildAt(1));
    }
    m_pDesc = FindChild<CTextLabel>(base, "Image_6:Text_32");
    m_pNeedStar = FindChild<CTextLabel>(base, "Image_6_0:Text_34:Text_33");
    BindButton(
        root, "Image_1:Image_16:Button_18", [this](CWidget*) { OnHide(); }, EClickSound::Play);
}

void CPetAuraPanel::ShowPet(CPropPet* pet)
{
    m_pPet = pet;
    // A new pet starts at slot 0. This comes before Refresh, which writes the description and
    // needed star of the chosen slot.
    m_nChosen = 0;
    Refresh();
    GetNode()->SetVisible(true);
}

void CPetAuraPanel::Refresh()
{
    CPropPet* pet = m_pPet;
    const CFormula& rules = CFormula::Inst();
    for (int n = 0; n < CPropPet::AURA_COUNT; ++n) {
        CPropIcon* icon = m_pIcons[n];
        // Without a pet each slot is cleared and dimmed, and the two texts are blanked after the
        // loop.
        if (!pet) {
            if (icon) {
                icon->InitByProp(nullptr);
                icon->GetNode()->SetBright(false);
            }
            SetLabelText(m_pNames[n], "");
            continue;
        }
        const unsigned short id = pet->GetAuraID(n);
        // An id of 0 means an empty slot, so no template is looked up; the name and description
        // then stay blank.
        const CPropTemplate* t = id ? CPropTemplate::GetTemplateByID(id) : nullptr;
        const unsigned char need = rules.GetPetAuraNeedStar(static_cast<unsigned char>(n));
        if (icon) {
            if (id)
                icon->InitTemplate(id, 0, 0);
            else
                icon->InitByProp(nullptr);
            // Brightness shows whether the slot is open, not whether it is filled. If a slot needs
            // star 5, a pet at star 4 sees it dim and one at star 5 sees it bright.
            icon->GetNode()->SetBright(pet->GetStar() >= need);
        }
        SetLabelText(m_pNames[n], t ? t->GetPropName() : "");
        if (n == m_nChosen) {
            SetLabelText(m_pDesc, t ? t->GetDesc() : "");
            SetLabelText(m_pNeedStar, std::to_string(need));
        }
    }
    if (!pet) {
        SetLabelText(m_pDesc, "");
        SetLabelText(m_pNeedStar, "");
    }
}

void CPetAuraPanel::OnSelectAura(CPropIcon* icon)
{
    PlayClickSound();
    CPropPet* pet = m_pPet;
    // The slot number is the tag of the icon node's parent, so moving the icon under another
    // widget in the layout would break the choice.
    CSceneNode* slot = icon && icon->GetNode() ? icon->GetNode()->GetParent() : nullptr;
    if (!pet || !slot || slot->GetTag() < 0 || slot->GetTag() >= CPropPet::AURA_COUNT)
        return;
    m_nChosen = static_cast<uint8_t>(slot->GetTag());
    // The redraw comes before the star test, so tapping a closed slot still shows the star it
    // needs, though no picker opens.
    Refresh();
    if (pet->GetStar() < CFormula::Inst().GetPetAuraNeedStar(m_nChosen))
        return;
    CPropSelectPanel* picker = CPropSelectPanel::Inst();
    if (!picker)
        return;
    // The ids are copied into an array that the filter captures by value, so the filter does not
    // depend on this method still running when the picker calls it.
    unsigned short carried[CPropPet::AURA_COUNT] = {};
    for (int n = 0; n < CPropPet::AURA_COUNT; ++n)
        carried[n] = m_pIcons[n] ? m_pIcons[n]->GetID() : 0;
    picker->SelectProp([this](CProp* item) { OnSelected(item); },
        [carried](CProp* item) {
            // Only aura items are offered, and one whose id already sits in a slot, the chosen
            // slot included, is left out.
            if (!item || item->GetType() != PROP_TYPE_PET_AURA)
                return false;
            for (unsigned short id : carried)
                if (id == item->GetID())
                    return false;
            return true;
        });
}

void CPetAuraPanel::OnSelectAura1(CWidget* frame)
{
    // The frame's own tag names its slot; a frame tagged otherwise is no slot.
    const int tag = frame ? frame->GetTag() : -1;
    // GetIcon returns null for -1 and for numbers outside the slots, so such a frame opens
    // nothing.
    if (CPropIcon* icon = GetIcon(tag))
        OnSelectAura(icon);
}

void CPetAuraPanel::OnSelected(CProp* item)
{
    PlayClickSound();
    CPlayer* player = CPlayer::GetMainPlayer();
    // The picker answers later, so the player and the pet are checked again and not assumed from
    // the time of the tap.
    if (!item || !player || !m_pPet)
        return;
    CC2S_SelectPetAura request;
    request.m_nPetPos = static_cast<unsigned short>(m_pPet->GetPosIndex());
    request.m_nAuraID = item->GetID();
    request.m_nSlot = m_nChosen;
    // Listening starts before the request leaves, so the trigger is in place for the change it
    // causes.
    player->Register(PLAYER_EVENT_PROP_CHANGED, &m_trgChanged);
    player->Send(request);
}

void CPetAuraPanel::OnPropChanged(SPropChangeEvent* event)
{
    // Changes to other items are ignored and the trigger stays registered; only an event for the
    // shown pet ends the wait.
    if (!event || !m_pPet || event->m_pProp != m_pPet.GetPtr())
        return;
    m_trgChanged.Unregister();
    Refresh();
}

void CPetAuraPanel::OnHide()
{
    GetNode()->SetVisible(false);
    // Closing gives up the wait, so a late change does not redraw a hidden panel. The test is
    // needed because OnPropChanged may already have unregistered the trigger, or no request was
    // ever sent.
    if (m_trgChanged.IsRegistered())
        m_trgChanged.Unregister();
}
