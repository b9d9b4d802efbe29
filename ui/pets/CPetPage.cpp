/*
 * Shows the player's pets and the details of the one picked, and passes that pet to the panels
 * that act on it. OnSetVisible starts the item watch and reads everything afresh; afterwards
 * OnPropEvent updates only what an event touches. m_pCurPet is the pet on display, which need not
 * be the summoned one. Its changes go through RefreshSelectPet for the strip's mark and
 * RefreshCurPet for the details, which ends by checking the bag for better equipment. Summoning
 * only sends a request; the page does not change its own state for it.
 */
#include "ui/pets/CPetPage.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/FoldStep.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "battle/CPetCharacter.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplatePet.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "model/SPropChangeEvent.h"
#include "protocol/PetMessages.h"
#include "ui/character/CEquipmentChangePanel.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/pets/CPetAdvance.h"
#include "ui/pets/CPetAuraPanel.h"
#include "ui/pets/CPetFangSheng.h"
#include "ui/pets/CPetFoster.h"
#include "ui/pets/CPetSkillView.h"

#include <algorithm>
#include <string>

namespace {

const char* const SELECT_FX = "chongwuxitong/chongwukuangtexiao/chongwutexiao.csb";
const char* const BETTER_FX = "liaotianxitong/Fx/xin.csb";
// One tag serves both effects because they sit on different hosts: the selection on pet icons, the
// better-piece mark on equipment icons.
constexpr int FX_TAG = 1;
constexpr int FOLD_STEP_MS = 33;
// At 0.066 of full size per 33 ms tick, a whole fold takes about 16 ticks, roughly half a second.
constexpr float FOLD_STEP = 0.066f;
constexpr float PET_CELL = 110.0f;
// Aura holders are children of the same widget as the equipment holders, whose tags are the slot
// numbers from 0, so they start at 100 to stay apart.
constexpr int AURA_TAG_BASE = 100;

// The effect tagged as a mark on host, unless one is there already.
void AddMark(CWidget* host, const char* fx, float dx, float dy)
{
    // The refreshes call this again and again; the tag check keeps a second effect from being
    // stacked on the first.
    if (!host || host->FindChildByTag(FX_TAG))
        return;
    CFxManager* fxs = CFxManager::Inst();
    CSceneNode* mark = fxs ? fxs->PlayFx(fx, host, -1, nullptr) : nullptr;
    if (!mark)
        return;
    // The offset is added to wherever PlayFx placed the effect, so 0, 0 leaves it there.
    mark->SetPosition(mark->GetPositionX() + dx, mark->GetPositionY() + dy);
    mark->SetTag(FX_TAG);
    mark->SetLocalZOrder(1);
}

void RemoveMark(CWidget* host)
{
    if (CSceneNode* mark = host ? host->FindChildByTag(FX_TAG) : nullptr)
        host->RemoveChild(mark, true);
}

} // namespace

CPetPage::CPetPage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgProp(this, &CPetPage::OnPropEvent)
    , m_trgFold(this, &CPetPage::Update)
    , m_Watch({ { PLAYER_EVENT_PROP_CHANGED, &m_trgProp } })
{
    CreateFromRes(ctx, "chongwuxitong/chongwuzhuye.csb", parent, false);
}

CPetPage::~CPetPage()
{
    // A fold may still be running, and its next tick would call into a destroyed page.
    if (m_trgFold.IsRegistered())
        m_trgFold.Unregister();
}

void CPetPage::OnCreated()
{
    CWidget* base = FindChild<CWidget>(GetNode(), "Image_1");
    if (!base)
        return;
    m_pPetList = FindChild<CScrollView>(base, "Image_3:ScrollView_1");
    if (m_pPetList)
        m_pPetList->SetInnerContainerSize(m_pPetList->GetContentSize());
    m_pName = FindChild<CTextLabel>(base, "Text_1_0");
    m_pLevel = FindChild<CTextLabel>(base, "Text_2");
    m_pZhanli = FindChild<CTextLabel>(base, "Text_6_0");
    m_pPortraitHost = FindChild<CWidget>(base, "Panel_1");
    for (int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot) {
        // The layout nests holder, frame and icon host. The holder carries the slot number as its
        // tag, which OnSelectPetEquipment1 reads back from a click on the frame. A slot lacking
        // any of the three keeps a null icon, so later code tests each one.
        auto* holder = dynamic_cast<CWidget*>(base->GetChildByTag(slot));
        auto* frame = holder ? dynamic_cast<CWidget*>(holder->GetFirstChild()) : nullptr;
        auto* host = frame ? dynamic_cast<CWidget*>(frame->GetFirstChild()) : nullptr;
        if (!host)
            continue;
        BindButton(
            frame, [this](CWidget* w) { OnSelectPetEquipment1(w); }, EClickSound::Play);
        m_pEquipIcons[slot] = new CPropIcon(
            host, [this](CPropIcon* icon) { OnSelectPetEquipment(icon); },
            CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL2);
    }
    for (int j = 0; j < CPropPet::AURA_COUNT; ++j) {
        auto* holder = dynamic_cast<CWidget*>(base->GetChildByTag(AURA_TAG_BASE + j));
        auto* first = holder ? holder->GetFirstChild() : nullptr;
        auto* host = first ? dynamic_cast<CWidget*>(first->GetFirstChild()) : nullptr;
        if (host)
            m_pAuraIcons[j] = new CPropIcon(host, 0);
    }
    if (CWidget* stars = FindChild<CWidget>(base, "Image_1"))
        for (int k = 0; k < STARS; ++k)
            m_pStars[k] = dynamic_cast<CWidget*>(stars->GetChildByTag(k));
    // Bound as touches, so the handlers get the phase and pick the one they act on.
    m_pUnSummon = BindTouch(
        base, "Button_3", [this](CWidget*, ETouchPhase p) { OnUnSummon(p); }, EClickSound::Play);
    m_pSummon = BindTouch(
        base, "Button_4", [this](CWidget*, ETouchPhase p) { OnSummon(p); }, EClickSound::Play);
    m_pAttrPanel = FindChild<CWidget>(base, "Panel_5:Panel_1");
    if (m_pAttrPanel) {
        // The HP and MP labels sit on the bars outside this panel and are looked up separately
        // below.
        for (int n = 0; n < CHAR_ATTR_COUNT; ++n)
            if (n != CHAR_ATTR_HP && n != CHAR_ATTR_MP)
                m_pAttrs[n] = dynamic_cast<CTextLabel*>(m_pAttrPanel->GetChildByTag(n));
        // Starts folded, in step with m_bAttrPanelOpen being false.
        m_pAttrPanel->SetSizePercent({ 0.0f, 0.0f });
    }
    m_pAttrs[CHAR_ATTR_HP] = FindChild<CTextLabel>(base, "Image_8:Image_9_1:LoadingBar_1:Text_4");
    m_pAttrs[CHAR_ATTR_MP] = FindChild<CTextLabel>(base, "Image_8:Image_9_1_0:LoadingBar_1_0:Text_4_0");
    m_pAttack = FindChild<CTextLabel>(base, "Text_3");
    BindButton(
        base, "Button_2_0", [this](CWidget*) { OnShowPetSkill(); }, EClickSound::Play);
    BindButton(
        base, "Panel_5:Button_2", [this](CWidget*) { OnSwitchAttrPanel(); }, EClickSound::Play);
    BindButton(
        base, "Button_2", [this](CWidget*) { OnShowPetFoster(); }, EClickSound::Play);
    BindButton(
        base, "Button_2_1", [this](CWidget*) { OnShowPetAdvance(); }, EClickSound::Play);
    BindButton(
        base, "Button_2_2", [this](CWidget*) { OnShowPetAuraPanel(); }, EClickSound::Play);
    BindButton(
        base, "fangsheng", [this](CWidget*) { OnShowFangSheng(); }, EClickSound::Play);
    // Built once under the page's root and kept; the OnShow methods only hand them the current
    // pet.
    m_pFoster = new CPetFoster(m_pLoadContext, GetNode());
    m_pAdvance = new CPetAdvance(m_pLoadContext, GetNode());
    m_pAuras = new CPetAuraPanel(m_pLoadContext, GetNode());
    m_pFangSheng = new CPetFangSheng(m_pLoadContext, GetNode());
}

CPropIcon* CPetPage::GetEquipmentIcon(int slot) const
{
    return slot >= 0 && slot < EQUIP_SLOT_COUNT ? m_pEquipIcons[slot] : nullptr;
}

void CPetPage::OnSetVisible(bool visible)
{
    // Events are followed only while the page is shown, so changes made while it is hidden go
    // unheard. That is why showing it rereads the strip and the pet instead of relying on the old
    // contents.
    CPlayer* player = visible ? m_Watch.Follow() : nullptr;
    if (!player) {
        m_Watch.Stop();
        return;
    }
    RefreshPetInventory();
    CPropPet* pet = player->GetCurPet();
    // With no pet summoned, the first in the strip is shown; with no pets at all it stays null and
    // the details are blanked.
    if (!pet && !m_vecPetIcons.empty())
        pet = dynamic_cast<CPropPet*>(m_vecPetIcons.front()->GetProp());
    // Assigned directly because SetCurPet returns early for an unchanged pet, which would leave
    // details from before the page was hidden.
    m_pCurPet = pet;
    RefreshSelectPet();
    RefreshCurPet();
}

void CPetPage::RefreshPetInventory()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CInventory* pets = player ? player->GetInventory(PLAYER_INVENTORY_PET) : nullptr;
    size_t shown = 0;
    for (unsigned short slot = 0; pets && m_pPetList && slot < pets->GetSize(); ++slot) {
        CProp* pet = pets->GetProp(slot);
        if (!pet || pet->GetType() != PROP_TYPE_PET)
            continue;
        // Icons are created only when the strip needs more than it ever had, and are reused
        // afterwards. Shown icons are packed at the front, without gaps for bag slots that hold no
        // pet.
        if (shown == m_vecPetIcons.size()) {
            auto* host = new CWidget();
            host->SetAnchorPoint({ 0.5f, 0.5f });
            host->SetContentSize({ 100.0f, 100.0f });
            m_pPetList->AddChild(host);
            m_vecPetIcons.push_back(new CPropIcon(
                host, [this](CPropIcon* icon) { OnSelectPet(icon); },
                CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL));
        }
        CPropIcon* icon = m_vecPetIcons[shown];
        icon->SetVisible(true);
        icon->InitByProp(pet);
        // Centres each icon in its 110-wide cell: the third one, with shown at 2, lands at 220 +
        // 55 = 275.
        icon->GetNode()->SetPosition(PET_CELL * static_cast<float>(shown) + PET_CELL / 2, 50.0f);
        ++shown;
    }
    // Surplus icons are both emptied and hidden, because RefreshSelectPet stops at the first
    // hidden icon and OnPropEvent at the first empty one.
    for (size_t i = shown; i < m_vecPetIcons.size(); ++i) {
        m_vecPetIcons[i]->InitByProp(nullptr);
        m_vecPetIcons[i]->SetVisible(false);
    }
    if (m_pPetList) {
        const SSize own = m_pPetList->GetContentSize();
        // Never narrower than the view itself: three pets need 330, so a view 500 wide keeps 500,
        // while six pets widen it to 660.
        m_pPetList->SetInnerContainerSize(
            { std::max(PET_CELL * static_cast<float>(shown), own.width), own.height });
    }
}

void CPetPage::RefreshSelectPet()
{
    for (CPropIcon* icon : m_vecPetIcons) {
        if (!icon->IsVisible())
            break;
        // Icons are reused for other pets, so the mark is also taken off every shown icon that
        // does not hold the current pet.
        if (m_pCurPet && icon->GetProp() == m_pCurPet.GetPtr())
            AddMark(icon->GetNode(), SELECT_FX, 0.0f, 0.0f);
        else
            RemoveMark(icon->GetNode());
    }
}

void CPetPage::SetCurPet(CPropPet* pet)
{
    if (pet == m_pCurPet.GetPtr())
        return;
    m_pCurPet = pet;
    RefreshSelectPet();
    RefreshCurPet();
}

CWidget* CPetPage::GetPortraitRes(CPropTemplate* t)
{
    auto* pet = dynamic_cast<CPropTemplatePet*>(t);
    return pet && !pet->GetPortraitName().empty() ? CUIFrame::GetRes(pet->GetPortraitName().c_str(), nullptr)
                                                  : nullptr;
}

void CPetPage::RefreshCurPet()
{
    CPropPet* pet = m_pCurPet;
    if (m_pPortraitHost)
        m_pPortraitHost->RemoveAllChildren();
    if (!pet) {
        SetLabelText(m_pName, "");
        SetLabelText(m_pLevel, "");
        SetLabelText(m_pZhanli, "");
        for (CTextLabel* label : m_pAttrs)
            SetLabelText(label, "");
        SetLabelText(m_pAttack, "");
        for (CPropIcon* icon : m_pEquipIcons)
            if (icon)
                icon->InitByProp(nullptr);
        for (CWidget* star : m_pStars)
            if (star)
                star->SetBright(false);
        SetShown(m_pSummon, false);
        SetShown(m_pUnSummon, false);
        return;
    }
    CPetCharacter* fighter = pet->GetCharacter();
    SetLabelText(m_pName, fighter ? fighter->GetName() : "");
    SetLabelText(m_pLevel, std::to_string(pet->GetLevel()));
    SetLabelText(m_pZhanli, std::to_string(pet->GetZhanli()));
    if (m_pPortraitHost) {
        if (CWidget* portrait = GetPortraitRes(pet->GetTemplate())) {
            // Places the portrait on the host's anchor point, measured in the host's own
            // coordinates.
            const SPoint at = m_pPortraitHost->GetAnchorPointInPoints();
            portrait->SetPosition(at.x, at.y);
            m_pPortraitHost->AddChild(portrait);
        }
    }
    const CReference<CPropEquipment>* worn = pet->GetAllEquipments();
    for (int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot)
        if (m_pEquipIcons[slot])
            m_pEquipIcons[slot]->InitByProp(worn[slot].GetPtr());
    for (int j = 0; j < CPropPet::AURA_COUNT; ++j) {
        if (!m_pAuraIcons[j])
            continue;
        // Aura id 0 means an empty place. Other ids are shown from the template, as the pet gives
        // only an id and no item.
        if (const unsigned short aura = pet->GetAuraID(j))
            m_pAuraIcons[j]->InitTemplate(aura, 0, 0);
        else
            m_pAuraIcons[j]->InitByProp(nullptr);
    }
    for (int k = 0; k < STARS; ++k)
        if (m_pStars[k])
            m_pStars[k]->SetBright(pet->GetStar() > k);
    for (int n = 0; n < CHAR_ATTR_COUNT; ++n)
        SetLabelText(m_pAttrs[n], fighter ? std::to_string(fighter->GetAttr(static_cast<ECharAttribute>(n))) : "");
    if (fighter)
        SetLabelText(m_pAttack,
            std::to_string(fighter->GetAttr(CHAR_ATTR_ATTACK_MIN)) + " - "
                + std::to_string(fighter->GetAttr(CHAR_ATTR_ATTACK_MAX)));
    CPlayer* player = CPlayer::GetMainPlayer();
    // Compares the pet on display with the player's summoned one, so exactly one of the two
    // buttons is offered.
    const bool summoned = player && player->GetCurPet() == pet;
    SetShown(m_pUnSummon, summoned);
    SetShown(m_pSummon, !summoned);
    CheckNew(ALL_SLOTS);
}

void CPetPage::CheckNew(uint8_t slot)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropPet* pet = m_pCurPet;
    const bool all = slot == ALL_SLOTS;
    // The range check must come before the lookups below, which index by slot; ALL_SLOTS is 255
    // and must never be used as an index.
    if (!pet || !player || (!all && slot >= EQUIP_SLOT_COUNT))
        return;
    const CReference<CPropEquipment>* worn = pet->GetAllEquipments();
    if (!all && (!m_pEquipIcons[slot] || !worn[slot]))
        return;
    // In a full check an empty slot keeps the value 0, so any piece that can be equipped and has
    // power above 0 earns it the mark.
    unsigned int value[EQUIP_SLOT_COUNT] = {};
    bool better[EQUIP_SLOT_COUNT] = {};
    for (int i = 0; i < EQUIP_SLOT_COUNT; ++i)
        if ((all || i == slot) && worn[i])
            value[i] = worn[i]->CalcZhanli();
    // A copy: the combat power of a piece is worked out as it is read.
    std::vector<CReference<CPropEquipment>> bag;
    if (CInventory* equipment = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT))
        for (unsigned short i = 0; i < equipment->GetSize(); ++i)
            if (auto* item = dynamic_cast<CPropEquipment*>(equipment->GetProp(i)))
                bag.emplace_back(item);
    for (CPropEquipment* item : bag) {
        // Equipment types run on from PROP_TYPE_WEAPON in slot order, so PROP_TYPE_WEAPON + 3
        // belongs to slot 3. Types outside the slots are skipped before they can index the arrays.
        const int index = static_cast<int>(item->GetType()) - PROP_TYPE_WEAPON;
        if (index < 0 || index >= EQUIP_SLOT_COUNT
            || !(all ? m_pEquipIcons[index] != nullptr : index == slot))
            continue;
        // CanEquip returns 0 when the piece may be worn. The comparison is strict: against a worn
        // piece of 120, another of 120 gives no mark and one of 121 does.
        if (player->CanEquip(item, true) == 0 && item->CalcZhanli() > value[index])
            better[index] = true;
    }
    for (int i = 0; i < EQUIP_SLOT_COUNT; ++i) {
        if ((!all && i != slot) || !m_pEquipIcons[i])
            continue;
        if (better[i])
            AddMark(m_pEquipIcons[i]->GetNode(), BETTER_FX, 30.0f, 30.0f);
        else
            RemoveMark(m_pEquipIcons[i]->GetNode());
    }
}

void CPetPage::OnPropEvent(SPropChangeEvent* event)
{
    CProp* prop = event ? event->m_pProp : nullptr;
    if (!prop)
        return;
    auto* pet = dynamic_cast<CPropPet*>(prop);
    if (!pet) {
        const int type = prop->GetType();
        // A change to one piece of equipment can only affect the mark of its own slot, so the
        // other slots are not checked.
        if (type >= PROP_TYPE_WEAPON && type < PROP_TYPE_WEAPON + EQUIP_SLOT_COUNT)
            CheckNew(static_cast<uint8_t>(type - PROP_TYPE_WEAPON));
        return;
    }
    // A pet that came or went shifts the packed strip, so it is laid out again. Other changes
    // redraw just that pet's icon.
    if (event->m_nKind == PROP_CHANGE_PLACED || event->m_nKind == PROP_CHANGE_REMOVED) {
        RefreshPetInventory();
        // The reference in m_pCurPet keeps the removed pet alive for this comparison. The first
        // pet in the strip then takes its place, or null if there are no icons.
        if (event->m_nKind == PROP_CHANGE_REMOVED && pet == m_pCurPet.GetPtr())
            SetCurPet(
                m_vecPetIcons.empty() ? nullptr : dynamic_cast<CPropPet*>(m_vecPetIcons.front()->GetProp()));
        else
            RefreshSelectPet();
        return;
    }
    for (CPropIcon* icon : m_vecPetIcons) {
        if (!icon->GetProp())
            break;
        if (icon->GetProp() == pet) {
            icon->InitByProp(pet);
            break;
        }
    }
    if (pet == m_pCurPet.GetPtr())
        RefreshCurPet();
}

void CPetPage::OnSwitchAttrPanel()
{
    // A click during a fold finds the tick already registered and only flips the target, so the
    // panel turns round from its present size.
    if (!m_trgFold.IsRegistered())
        IGameHost::Get().Register(FOLD_STEP_MS, &m_trgFold);
    m_bAttrPanelOpen = !m_bAttrPanelOpen;
}

void CPetPage::Update()
{
    if (!m_pAttrPanel)
        return;
    bool more = false;
    const float x
        = FoldStep(m_pAttrPanel->GetSizePercent().x, m_bAttrPanelOpen ? 1.0f : 0.0f, FOLD_STEP, more);
    // Each tick registers the next while FoldStep reports more to do, so the timer ends by itself
    // once the target is reached.
    if (more)
        IGameHost::Get().Register(FOLD_STEP_MS, &m_trgFold);
    m_pAttrPanel->SetSizePercent({ x, x });
}

void CPetPage::OnSelectPet(CPropIcon* icon)
{
    PlayClickSound();
    if (icon)
        SetCurPet(dynamic_cast<CPropPet*>(icon->GetProp()));
}

void CPetPage::OnSelectPetEquipment1(CWidget* frame)
{
    CSceneNode* holder = frame ? frame->GetParent() : nullptr;
    // The slot number is on the frame's parent. Without a parent, -1 makes GetEquipmentIcon return
    // null and the click is ignored.
    const int slot = holder ? holder->GetTag() : -1;
    if (CPropIcon* icon = GetEquipmentIcon(slot))
        OnSelectPetEquipment(icon);
}

void CPetPage::OnSelectPetEquipment(CPropIcon* icon)
{
    PlayClickSound();
    CPropPet* pet = m_pCurPet;
    if (!pet || !icon)
        return;
    // Both panels are told the pet's position so they know whose equipment is concerned.
    const auto owner = static_cast<uint16_t>(pet->GetPosIndex());
    // A filled slot opens the details of its piece; an empty one opens the picker for that slot.
    if (auto* item = dynamic_cast<CPropEquipment*>(icon->GetProp())) {
        if (CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst())
            panel->ShowPropEquipment(item, owner);
        return;
    }
    // The icon does not say which slot it belongs to, so the slot is found by comparing pointers.
    for (int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot)
        if (m_pEquipIcons[slot] == icon)
            if (CEquipmentChangePanel* picker = CEquipmentChangePanel::Inst())
                picker->ShowEquipIndex(static_cast<uint8_t>(slot), owner);
}

void CPetPage::OnSummon(ETouchPhase phase)
{
    // Only the start of a touch counts, so one press sends one request however many phases follow.
    if (phase != ETouchPhase::Began || !m_pCurPet)
        return;
    CC2S_SummonPet request;
    request.m_nPetPos = static_cast<unsigned short>(m_pCurPet->GetPosIndex());
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(request);
}

void CPetPage::OnUnSummon(ETouchPhase phase)
{
    if (phase != ETouchPhase::Began || !m_pCurPet)
        return;
    if (CPlayer* player = CPlayer::GetMainPlayer())
        player->Send(CC2S_UnSummonPet());
}

void CPetPage::OnShowPetFoster()
{
    if (m_pCurPet && m_pFoster)
        m_pFoster->ShowPet(m_pCurPet);
}

void CPetPage::OnShowPetAdvance()
{
    if (m_pCurPet && m_pAdvance)
        m_pAdvance->ShowPet(m_pCurPet);
}

void CPetPage::OnShowPetAuraPanel()
{
    if (m_pCurPet && m_pAuras)
        m_pAuras->ShowPet(m_pCurPet);
}

void CPetPage::OnShowFangSheng()
{
    if (m_pCurPet && m_pFangSheng)
        m_pFangSheng->ShowPet(m_pCurPet);
}

void CPetPage::OnShowPetSkill()
{
    // This view is reached through its shared instance, unlike the panels above, which the page
    // builds itself.
    if (CPetSkillView* view = CPetSkillView::Inst(); view && m_pCurPet)
        view->ShowPet(m_pCurPet);
}
