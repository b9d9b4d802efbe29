/*
 * Fills a character sheet from the player bound with SetPlayer. OnCreated has to come first, since
 * it finds the widgets that the Refresh methods write to. SetPlayer then draws everything once and
 * registers triggers, so that most later events redraw only their own part, while a level event
 * redraws the whole sheet. Taps on a slot's frame and on the icon inside it both end in
 * OnSelectEquipIndex, with the slot taken from the frame's tag.
 */
#include "ui/character/CPlayerInfo.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "data/SAmulet.h"
#include "data/SCloakStrengthenData.h"
#include "data/SWorkData.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/EPlayerEvent.h"
#include "model/EPropType.h"
#include "model/SPropChangeEvent.h"

namespace {

// Texts 8 and 10 of the profession table: the sheet's two figures.
constexpr int FIGURE_TEXT_A = 7;
constexpr int FIGURE_TEXT_B = 9;
// The icons show the strengthen level, and the level in the second level label.
constexpr uint32_t ICON_OPTIONS = CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL2;
// The event position that marks a piece put on or taken off by the player and not by a pet.
constexpr uint16_t OWN_EQUIPMENT = 0xFFFF;

// The sheet's slot of an item type, or SLOTS for a type no slot holds.
uint8_t SlotOfType(unsigned type)
{
    // The range is tested before subtracting, as the type is unsigned and a lower one would wrap
    // round. PROP_TYPE_WEAPON + 3 gives slot 3; PROP_TYPE_WEAPON + 10 gives SLOTS, for which
    // GetPropIcon returns null.
    return type >= PROP_TYPE_WEAPON && type < PROP_TYPE_WEAPON + CPlayerInfo::SLOTS
        ? static_cast<uint8_t>(type - PROP_TYPE_WEAPON)
        : static_cast<uint8_t>(CPlayerInfo::SLOTS);
}

} // namespace

CPlayerInfo::CPlayerInfo()
    : m_trgZhanli(this, &CPlayerInfo::RefreshZhanli)
    , m_trgRefresh(this, &CPlayerInfo::Refresh)
    , m_trgCloak(this, &CPlayerInfo::RefreshCloak)
    , m_trgProp(this, &CPlayerInfo::OnPropEvent)
{
    // Each attribute has an event of its own and so needs its own trigger. All of them call
    // RefreshAttr, which learns from its argument which attribute changed.
    for (auto& trigger : m_trgAttrs)
        trigger = std::make_unique<TClassTrigger1<CPlayerInfo, ECharAttribute>>(this, &CPlayerInfo::RefreshAttr);
}

CPlayerInfo::~CPlayerInfo() = default;

void CPlayerInfo::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = FindChild<CTextLabel>(root, "heidi:Image_1:Text_169_0_0");
    m_pLevel = FindChild<CTextLabel>(root, "heidi:Image_1:Text_169_0");
    m_pZhanli = FindChild<CTextLabel>(root, "Text_1_0");
    m_pFigureA = FindChild<CWidget>(root, "heidi:Panel_1");
    m_pFigureB = FindChild<CWidget>(root, "Panel_1");

    // A label belongs to the attribute whose number is its tag, so tags in the layout must follow
    // ECharAttribute.
    CWidget* attrs = FindChild<CWidget>(root, "Image_3");
    // HP and MP stand on their bars instead.
    for (int i = 0; i < ATTRIBUTES; ++i)
        if (i != CHAR_ATTR_HP && i != CHAR_ATTR_MP)
            m_pAttrs[i] = attrs ? dynamic_cast<CTextLabel*>(attrs->GetChildByTag(i)) : nullptr;
    m_pAttrs[CHAR_ATTR_HP] = FindChild<CTextLabel>(root, "Image_8:Image_22:LoadingBar_2:Text_5");
    m_pAttrs[CHAR_ATTR_MP] = FindChild<CTextLabel>(root, "Image_8:Image_23:LoadingBar_3:Text_7");
    m_pSeparator = FindChild<CTextLabel>(root, "Image_3:Text_14_2_0_0");

    CWidget* slots = FindChild<CWidget>(root, "heidi");
    for (int s = 0; s < SLOTS; ++s) {
        // The frame's tag is its slot number; the click handlers read the same tag back.
        auto* frame = slots ? dynamic_cast<CWidget*>(slots->GetChildByTag(s)) : nullptr;
        if (!frame)
            continue;
        BindButton(
            frame, [this](CWidget* sender) { OnClickProp1(sender); }, EClickSound::Play);
        // The icon sits on the frame's first child, which is why OnClickProp looks for the tag one
        // level up.
        if (auto* host = dynamic_cast<CWidget*>(frame->GetFirstChild()))
            m_pIcons[s] = new CPropIcon(host, [this](CPropIcon* icon) { OnClickProp(icon); }, ICON_OPTIONS);
    }
    CWidget* amulet = FindChild<CWidget>(root, "heidi:Button_8_0_2_5_0");
    CWidget* cloak = FindChild<CWidget>(root, "heidi:Button_8");
    m_pAmuletHolder = amulet ? dynamic_cast<CWidget*>(amulet->GetFirstChild()) : nullptr;
    m_pCloakHolder = cloak ? dynamic_cast<CWidget*>(cloak->GetFirstChild()) : nullptr;
}

void CPlayerInfo::UnregisterAll()
{
    // The check lets this run before any player was bound, when no trigger is registered.
    for (CTrigger* trigger : { static_cast<CTrigger*>(&m_trgZhanli), static_cast<CTrigger*>(&m_trgProp),
             static_cast<CTrigger*>(&m_trgRefresh), static_cast<CTrigger*>(&m_trgCloak) })
        if (trigger->IsRegistered())
            trigger->Unregister();
    for (auto& trigger : m_trgAttrs)
        if (trigger->IsRegistered())
            trigger->Unregister();
}

void CPlayerInfo::SetPlayer(CPlayer* player)
{
    // Must come before the new registrations: a trigger left on the former player would go on
    // redrawing this sheet at that player's events.
    UnregisterAll();
    m_pPlayer = player;
    if (!player)
        return;
    // Events report only later changes, so the present state is drawn here.
    Refresh();
    player->Register(PLAYER_EVENT_ATTRS, &m_trgZhanli);
    player->Register(PLAYER_EVENT_PROP_CHANGED, &m_trgProp);
    player->Register(PLAYER_EVENT_LEVEL, &m_trgRefresh);
    // Relies on the attribute events being numbered in a row in ECharAttribute order: attribute 5
    // is heard under PLAYER_EVENT_ATTR_0 + 5.
    for (int n = 0; n < ATTRIBUTES; ++n)
        player->Register(PLAYER_EVENT_ATTR_0 + n, m_trgAttrs[n].get());
    player->Register(PLAYER_EVENT_CLOAK_LEVEL, &m_trgCloak);
}

CPropEquipment* CPlayerInfo::GetEquipment(uint8_t slot) const
{
    return m_pPlayer && slot < SLOTS ? m_pPlayer->GetEquipment(slot) : nullptr;
}

CPropIcon* CPlayerInfo::GetPropIcon(uint8_t slot) const
{
    return slot < SLOTS ? m_pIcons[slot] : nullptr;
}

void CPlayerInfo::Refresh()
{
    if (!m_pPlayer)
        return;
    // The character and the profession row are tested separately; if one is absent, its widgets
    // keep their content and the rest is still drawn.
    if (const CPlayerCharacter* character = m_pPlayer->GetCharacter()) {
        // Shown as the plain text it is, never as markup.
        SetLabelText(m_pName, character->GetName());
        SetLabelNumber(m_pLevel, character->GetLevel());
    }
    if (const SWorkData* work = m_pPlayer->GetWorkData()) {
        PlaceClone(m_pFigureA, work->Texts[FIGURE_TEXT_A].c_str(), nullptr);
        PlaceClone(m_pFigureB, work->Texts[FIGURE_TEXT_B].c_str(), nullptr);
    }
    RefreshZhanli();
    for (int n = 0; n < ATTRIBUTES; ++n)
        RefreshAttr(static_cast<ECharAttribute>(n));
    // An empty slot is passed on as null and not skipped, or its icon would keep the item of the
    // player shown before.
    for (uint8_t s = 0; s < SLOTS; ++s)
        if (m_pIcons[s])
            m_pIcons[s]->InitByProp(m_pPlayer->GetEquipment(s));
    RefreshAmulet();
    RefreshCloak();
}

void CPlayerInfo::RefreshZhanli()
{
    if (m_pPlayer)
        SetLabelNumber(m_pZhanli, m_pPlayer->GetZhanli());
}

void CPlayerInfo::RefreshAttr(ECharAttribute attribute)
{
    const CPlayerCharacter* character = m_pPlayer ? m_pPlayer->GetCharacter() : nullptr;
    if (character && attribute >= 0 && attribute < ATTRIBUTES && m_pAttrs[attribute])
        SetLabelNumber(m_pAttrs[attribute], character->GetAttr(attribute));
    // A new number can change the label's width, so the line is laid out again. It is done for any
    // attribute, not just the two attack values.
    LayOutAttackLine(m_pAttrs[CHAR_ATTR_ATTACK_MIN], m_pSeparator, m_pAttrs[CHAR_ATTR_ATTACK_MAX]);
}

void CPlayerInfo::LayOutAttackLine(CTextLabel* low, CTextLabel* separator, CTextLabel* high)
{
    if (!low || !high || !separator)
        return;
    // The separator moves first because the maximum is placed from its new position. With the
    // minimum at 100 and 40 wide, the separator goes to 140; if that is 10 wide, the maximum goes
    // to 150.
    separator->SetPositionX(low->GetPositionX() + low->GetContentSize().width);
    high->SetPositionX(separator->GetPositionX() + separator->GetContentSize().width);
}

void CPlayerInfo::PlaceArt(CWidget* holder, const char* layout)
{
    if (CWidget* art = PlaceClone(holder, layout, nullptr)) {
        // Each axis is scaled by itself: a holder of 80 by 120 gives 0.8 and 1.2, so art in a
        // holder that is not square is stretched.
        const SSize& size = holder->GetContentSize();
        art->SetScaleX(size.width / ART_SIZE);
        art->SetScaleY(size.height / ART_SIZE);
    }
}

void CPlayerInfo::PlaceAmuletArt(CWidget* holder, uint8_t level)
{
    if (!holder)
        return;
    // Emptied before the level is looked at, so level 0 or a missing row leaves no old art, and
    // new art does not pile up on the old.
    holder->RemoveAllChildren();
    if (level == 0)
        return;
    if (const SAmulet* row = CFormula::Inst().GetAmuletData(level))
        PlaceArt(holder, row->Picture.c_str());
    else
        CLogger::Inst().Print("character sheet: no amulet row for level %u", static_cast<unsigned>(level));
}

void CPlayerInfo::PlaceCloakArt(CWidget* holder, uint8_t level)
{
    if (!holder)
        return;
    // The same order as for the amulet, with the row taken from the cloak table.
    holder->RemoveAllChildren();
    if (level == 0)
        return;
    if (const SCloakStrengthenData* row = CFormula::Inst().GetCloakStrengthenData(level))
        PlaceArt(holder, row->Picture.c_str());
    else
        CLogger::Inst().Print("character sheet: no cloak row for level %u", static_cast<unsigned>(level));
}

void CPlayerInfo::RefreshAmulet()
{
    // No trigger calls this directly; the amulet is redrawn as part of Refresh, for instance on a
    // level event.
    if (m_pPlayer)
        PlaceAmuletArt(m_pAmuletHolder, m_pPlayer->GetAmuletLevel());
}

void CPlayerInfo::RefreshCloak()
{
    if (m_pPlayer)
        PlaceCloakArt(m_pCloakHolder, m_pPlayer->GetCloakLevel());
}

void CPlayerInfo::OnPropEvent(SPropChangeEvent* event)
{
    CProp* item = event ? event->m_pProp : nullptr;
    if (!item || !item->IsEquip() || !m_pPlayer)
        return;
    const uint8_t slot = SlotOfType(item->GetType());
    CPropIcon* icon = GetPropIcon(slot);
    if (!icon)
        return;
    // For a piece put on or taken off, the icon is filled from what the player wears now, not from
    // the event's item, so a removed piece does not stay on the sheet.
    switch (event->m_nKind) {
    case PROP_CHANGE_PUT_ON:
    case PROP_CHANGE_TAKEN_OFF:
        // A pet's equipment is not the sheet's.
        if (event->m_nPosition == OWN_EQUIPMENT)
            icon->InitByProp(m_pPlayer->GetEquipment(slot));
        break;
    default:
        // A piece lying in the bag can have the same type and so the same slot; only a change to
        // the very item on show redraws the icon.
        if (icon->GetProp() == item)
            icon->InitByProp(item);
        break;
    }
}

void CPlayerInfo::OnClickProp(CPropIcon* sender)
{
    PlayClickSound();
    CSceneNode* frame = sender && sender->GetNode() ? sender->GetNode()->GetParent() : nullptr;
    if (frame && frame->GetTag() >= 0 && frame->GetTag() < SLOTS)
        OnSelectEquipIndex(static_cast<uint8_t>(frame->GetTag()));
}

void CPlayerInfo::OnClickProp1(CWidget* sender)
{
    if (sender && sender->GetTag() >= 0 && sender->GetTag() < SLOTS)
        OnSelectEquipIndex(static_cast<uint8_t>(sender->GetTag()));
}
