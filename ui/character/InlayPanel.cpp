/*
 * Draws the gems and locks of one piece of equipment and turns taps into requests to the server.
 * ShowPropEquipment stores the piece and starts following the player's item changes, and Refresh
 * redraws from the piece itself. A tap first stores its socket in m_nSelected, which the picker's
 * filter and its answer read later. The requests change nothing here: the new state is drawn when
 * a change event for the same piece reaches OnPropChanged. OnHide ends the following.
 */
#include "ui/character/InlayPanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/EPlayerEvent.h"
#include "model/EPropType.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CPropSelectPanel.h"
#include "ui/character/OpenHolePanel.h"

#include <string>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/baoshixianqian.csb";
const char* const CIRCLE = "Image_1:Image_20:Image_5:Image_4:mofazhen";

// Sockets 1 to 3 show a lock item's icon; socket 0's lock is empty and socket 4's
// is never drawn (it opens by itself with the first four).
constexpr int LAST_DRAWN_LOCK = 3;

// Both ends count: 381 and 395 are last-socket gems, 380 and 396 are not.
bool IsLastSocketGem(uint16_t id)
{
    return id >= InlayPanel::LAST_SOCKET_FIRST_GEM && id <= InlayPanel::LAST_SOCKET_LAST_GEM;
}

} // namespace

// m_Watch is given only m_trgProp; m_trgGem stays out of it and is registered by TakeOffGem when
// it is needed.
InlayPanel::InlayPanel(ILoadContext* ctx, CSceneNode* parent)
    : m_trgProp(this, &InlayPanel::OnPropChanged)
    , m_trgGem(this, &InlayPanel::OnGemChanged)
    , m_Watch({ { PLAYER_EVENT_PROP_CHANGED, &m_trgProp } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void InlayPanel::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* circle = FindChild<CWidget>(root, CIRCLE);
    if (CWidget* host = FindChild<CWidget>(circle, "Image_1_0_0:di"))
        m_pEquipmentIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    // The sockets are found by tag 0 to SOCKETS - 1, and a missing circle ends the loop before its
    // first pass.
    for (int s = 0; circle && s < SOCKETS; ++s) {
        CSceneNode* socket = circle->GetChildByTag(s);
        auto* gemSlot = socket ? dynamic_cast<CWidget*>(socket->GetChildAt(0)) : nullptr;
        auto* lockSlot = socket ? dynamic_cast<CWidget*>(socket->GetChildAt(1)) : nullptr;
        if (!gemSlot || !lockSlot) {
            ReportChildMiss(circle, ("socket " + std::to_string(s)).c_str(), socket);
            // A socket skipped here keeps null icons, which is why Refresh and IsGemAllowed test
            // the pointers.
            continue;
        }
        // The slot's handler reads the slot's own tag, while the icon's handler reads the tag of
        // the socket node above it, so the layout must give both the same number.
        BindButton(gemSlot, [this](CWidget* w) { OnSelectGem1(w); });
        BindButton(lockSlot, [this](CWidget* w) { OpenHole1(w); });
        m_pGems[s] = new CPropIcon(
            gemSlot, [this](CPropIcon* icon) { OnSelectGem(icon); }, 0);
        m_pLocks[s] = new CPropIcon(
            lockSlot, [this](CPropIcon* icon) { OpenHole(icon); }, 0);
    }
    BindButton(
        circle, "Button_7", [this](CWidget* w) { TakeOffGem(w); }, EClickSound::Play);
    BindButton(
        root, "Image_1:Image_20:Button_5", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    root->SetVisible(false);
}

// A set pointer is not enough, the piece must still be valid too. Callers ask again at each use,
// because the piece can go while the picker is open.
CPropEquipment* InlayPanel::GetPropEquipment() const
{
    CPropEquipment* equipment = m_pEquipment.GetPtr();
    return equipment && equipment->IsValid() ? equipment : nullptr;
}

// A null icon, a missing parent or a tag out of range all end in SOCKETS, so callers have one
// value to test before they use the result as an index.
int InlayPanel::SocketOf(const CPropIcon* icon)
{
    const CSceneNode* host = icon ? icon->GetNode() : nullptr;
    const CSceneNode* socket = host ? host->GetParent() : nullptr;
    const int s = socket ? socket->GetTag() : -1;
    return s >= 0 && s < SOCKETS ? s : SOCKETS;
}

void InlayPanel::ShowPropEquipment(CPropEquipment* equipment)
{
    if (!equipment)
        return;
    m_pEquipment = equipment;
    if (m_pEquipmentIcon)
        m_pEquipmentIcon->InitByProp(equipment);
    // Otherwise the socket chosen on an earlier piece would stay selected for this one.
    m_nSelected = 0;
    Refresh();
    m_Watch.Follow();
    GetNode()->SetVisible(true);
}

void InlayPanel::Refresh()
{
    CPropEquipment* equipment = GetPropEquipment();
    if (!equipment)
        return;
    // The piece's own icon shows its gems too.
    if (m_pEquipmentIcon)
        m_pEquipmentIcon->InitByProp(equipment);
    // Scanning downwards leaves the lowest closed socket as the last one written. With 0 and 1
    // open and the rest closed it takes 4, 3, then 2. With all open it stays 0, whose lock is
    // hidden then, so no visible lock takes taps.
    int firstClosed = 0;
    for (int s = SOCKETS - 1; s >= 0; --s)
        if (!equipment->IsHoleOpen(s))
            firstClosed = s;
    for (int s = 0; s < SOCKETS; ++s) {
        if (!m_pGems[s] || !m_pLocks[s])
            continue;
        // Socket 1 gets item 26, socket 2 item 27 and socket 3 item 28.
        if (s == 0)
            m_pLocks[s]->InitByProp(nullptr);
        else if (s <= LAST_DRAWN_LOCK)
            m_pLocks[s]->InitTemplate(static_cast<uint16_t>(FIRST_LOCK_ITEM + s - 1), 0, 0);
        m_pGems[s]->InitTemplate(equipment->GetGemID(s), 0, 0);
        // Only the first closed socket's lock takes taps: sockets open in order.
        m_pLocks[s]->GetNode()->SetEnabled(s == firstClosed);
        // Gem and lock share the socket's place, so exactly one of the two is shown.
        const bool open = equipment->IsHoleOpen(s);
        m_pGems[s]->SetVisible(open);
        m_pLocks[s]->SetVisible(!open);
    }
}

void InlayPanel::OnSelectGem(CPropIcon* icon)
{
    PlayClickSound();
    CPropEquipment* equipment = GetPropEquipment();
    const int socket = SocketOf(icon);
    if (!equipment || socket == SOCKETS)
        return;
    // Set before the picker opens, since IsGemAllowed filters by it. A closed socket becomes
    // selected as well, but no picker opens for it.
    m_nSelected = static_cast<uint8_t>(socket);
    Refresh();
    if (!equipment->IsHoleOpen(socket))
        return;
    if (CPropSelectPanel* picker = CPropSelectPanel::Inst())
        picker->SelectProp(
            [this](CProp* gem) { OnSelected(gem); }, [this](CProp* item) { return IsGemAllowed(item); });
}

// A socket without icons passes null on, which SocketOf turns into SOCKETS, so the tap ends there.
void InlayPanel::OnSelectGem1(CWidget* sender)
{
    const int socket = sender ? sender->GetTag() : -1;
    if (socket >= 0 && socket < SOCKETS)
        OnSelectGem(m_pGems[socket]);
}

// A gem passes when no socket holds its id or its attribute type, and when it suits the selected
// socket.
bool InlayPanel::IsGemAllowed(CProp* item) const
{
    CPropEquipment* equipment = GetPropEquipment();
    if (!equipment || !item || item->GetType() != PROP_TYPE_GEM)
        return false;
    const uint16_t id = item->GetID();
    const unsigned char attr = CProp::GetGemAttrByID(id);
    for (int s = 0; s < SOCKETS; ++s) {
        if (m_pGems[s] && m_pGems[s]->GetID() == id)
            return false;
        // Also the gem of the selected socket: it is not replaced by one of its kind.
        if (equipment->GetGemID(s) != 0 && equipment->GetGemAttrType(s) == attr)
            return false;
    }
    // Both sides must agree: gem 381 is offered for socket 4 and refused for socket 2, while gem
    // 380 is refused for socket 4 and may go into socket 2.
    return (m_nSelected == SOCKETS - 1) == IsLastSocketGem(id);
}

// Runs when the picker answers, so piece and player are looked up anew. The gem goes to whichever
// socket m_nSelected names at that moment.
void InlayPanel::OnSelected(CProp* gem)
{
    CPropEquipment* equipment = GetPropEquipment();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!equipment || !gem || !player)
        return;
    CC2S_SelectGem request;
    request.m_PropID = equipment->GetPropID();
    request.m_nGemID = gem->GetID();
    request.m_nHole = m_nSelected;
    player->Send(request);
}

void InlayPanel::TakeOffGem(CWidget*)
{
    CPropEquipment* equipment = GetPropEquipment();
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!equipment || !player)
        return;
    // Unchecked: a piece without gems is the server's to answer.
    CC2S_TakeOffGem request;
    request.m_PropID = equipment->GetPropID();
    // Registered before the request goes out, so that the trigger is in place when the answer
    // arrives. OnHide removes it if it is still registered.
    player->Register(PLAYER_EVENT_GEM_TAKEN_OFF, &m_trgGem);
    player->Send(request);
}

void InlayPanel::OpenHole(CPropIcon* icon)
{
    // A null icon gives SOCKETS, so the test below returns before the icon is used. The enabled
    // state it reads is the one Refresh set.
    const int socket = SocketOf(icon);
    // A lock other than the first closed socket's takes no tap, not even on its icon.
    if (socket == SOCKETS || !icon->GetNode()->IsEnabled())
        return;
    PlayClickSound();
    CPropEquipment* equipment = GetPropEquipment();
    if (!equipment)
        return;
    m_nSelected = static_cast<uint8_t>(socket);
    Refresh();
    if (OpenHolePanel* dialog = OpenHolePanel::Inst()) {
        dialog->ShowPropEquipment(equipment, m_nSelected);
        dialog->SetVisible(true);
    }
}

void InlayPanel::OpenHole1(CWidget* sender)
{
    const int socket = sender ? sender->GetTag() : -1;
    if (socket >= 0 && socket < SOCKETS)
        OpenHole(m_pLocks[socket]);
}

// The watch reports changes of the player's other items too, so the event's item is compared with
// the shown piece by pointer. The detail panel is redrawn along with this one.
void InlayPanel::OnPropChanged(SPropChangeEvent* event)
{
    if (!event || !event->m_pProp || event->m_pProp != m_pEquipment.GetPtr())
        return;
    Refresh();
    if (CEquipmentInfoPanel* detail = CEquipmentInfoPanel::Inst())
        detail->Refresh();
}

void InlayPanel::OnGemChanged(SPropChangeEvent* event)
{
    OnPropChanged(event);
}

// Undoes both registrations, the watch from ShowPropEquipment and the trigger from TakeOffGem, so
// a hidden panel no longer reacts to events. The piece stays stored until the next one replaces
// it.
void InlayPanel::OnHide(CWidget*)
{
    GetNode()->SetVisible(false);
    m_Watch.Stop();
    if (m_trgGem.IsRegistered())
        m_trgGem.Unregister();
}
