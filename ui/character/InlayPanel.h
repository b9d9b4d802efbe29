#pragma once
// The gem sockets of one piece of equipment: its five sockets with their gems or locks.
// A tap on an open socket offers the goods' gems that may go there (through the item
// picker) and socketing the one picked; the first closed socket opens through the
// socket dialog, so sockets open in order; one button takes every gem off. While shown
// it follows the piece's changes. Opened by the equipment detail panel; built once by
// the main screen, hidden until ShowPropEquipment.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "model/CPropEquipment.h"

#include <cstdint>

class CProp;
class CPropIcon;
class CSceneNode;
class CWidget;
class ILoadContext;
struct SPropChangeEvent;

class InlayPanel : public TScreenFrame<InlayPanel>
{
public:
    static constexpr int SOCKETS = CPropEquipment::HOLE_COUNT;
    // The lock pictures of sockets 1 to 3 are these items' icons, from this id on.
    static constexpr uint16_t FIRST_LOCK_ITEM = 26;
    // Gems of these ids go into the last socket only, and no other gem does.
    static constexpr uint16_t LAST_SOCKET_FIRST_GEM = 381;
    static constexpr uint16_t LAST_SOCKET_LAST_GEM = 395;

    InlayPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Opens the panel for the piece, with socket 0 selected.
    void ShowPropEquipment(CPropEquipment* equipment);
    // The sockets drawn from the piece.
    void Refresh();

    // Taps: on a socket's gem icon, on its slot around it, on a lock icon or its slot.
    void OnSelectGem(CPropIcon* icon);
    void OnSelectGem1(CWidget* sender);
    void OpenHole(CPropIcon* icon);
    void OpenHole1(CWidget* sender);
    void TakeOffGem(CWidget* sender);
    void OnHide(CWidget* sender);

    // The picker's pick.
    void OnSelected(CProp* gem);
    void OnPropChanged(SPropChangeEvent* event);
    void OnGemChanged(SPropChangeEvent* event);

    // Whether the picker may offer the goods item for the selected socket.
    bool IsGemAllowed(CProp* item) const;

    // Null once the piece is neither worn nor in a bag (sold, or the player's session over).
    CPropEquipment* GetPropEquipment() const;

private:
    // The socket a tapped icon belongs to (its host's parent's tag); SOCKETS when none.
    static int SocketOf(const CPropIcon* icon);

    CPropIcon* m_pGems[SOCKETS] = {};
    CPropIcon* m_pLocks[SOCKETS] = {};
    CPropIcon* m_pEquipmentIcon = nullptr;
    uint8_t m_nSelected = 0;
    CReference<CPropEquipment> m_pEquipment;
    TClassTrigger1<InlayPanel, SPropChangeEvent*> m_trgProp;
    TClassTrigger1<InlayPanel, SPropChangeEvent*> m_trgGem;
    // Follows the main player's item changes while the panel is shown.
    MainPlayerWatch m_Watch;
};
