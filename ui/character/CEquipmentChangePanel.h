#pragma once
// The scrolling list from which the player picks equipment, sorted by combat power,
// highest first. Equip mode: for one slot of the main player or of a pet, the piece
// worn there and every piece of the bag that fits the slot and may be worn; picking
// one puts it on. Choose mode: every piece the player has (bag, own slots, each
// pet's slots) that the caller's filter admits, handed to the caller's callback:
//
//   CEquipmentChangePanel::Inst()->ShowSelectEquipments(4,
//       [](const std::vector<CProp*>& chosen) { ... },
//       [](CProp* item) { return item->GetQuality() < 3; });
//
// Built once by the main screen.
#include "uikit/TScreenFrame.h"

#include <cstdint>
#include <functional>
#include <vector>

class CEquipmentInfoItem;
class CProp;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class CEquipmentChangePanel : public TScreenFrame<CEquipmentChangePanel>
{
public:
    using Callback = std::function<void(const std::vector<CProp*>&)>;
    using Filter = std::function<bool(CProp*)>;

    static constexpr uint8_t CHOOSE_MODE = 255;
    static constexpr uint16_t OWNER_PLAYER = 0xFFFF;

    CEquipmentChangePanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Equip mode for slot 0 (weapon) to 9 (feet) of owner (OWNER_PLAYER: the main
    // player, else the pet's position); a slot above 9 is ignored.
    void ShowEquipIndex(uint8_t slot, uint16_t owner);
    // Choose mode: at most maxCount ticked (0: one, by its select button).
    void ShowSelectEquipments(uint16_t maxCount, Callback callback, Filter filter);
    void ShowSelectEquipment(Callback callback, Filter filter);
    // Lists the equip mode's pieces anew.
    void Refresh();
    // Fills the list: current in its box (null: no box), candidates sorted in place.
    void RefreshProps(CProp* current, std::vector<CProp*>& candidates, uint16_t maxCount);

    void OnSelectItem(CEquipmentInfoItem* row);
    void OnHide(CWidget* sender);

private:
    uint8_t m_nMode = 0;
    uint16_t m_nOwner = OWNER_PLAYER;
    uint16_t m_nMaxCount = 0;
    Callback m_fnCallback;
    CEquipmentInfoItem* m_pCurrentRow = nullptr;
    // Owned by their widgets, children of the list; the visible ones first.
    std::vector<CEquipmentInfoItem*> m_vecRows;
    float m_fListHeight = 0.0f;
    float m_fFullHeight = 0.0f;
    CScrollView* m_pBox = nullptr;
    CScrollView* m_pList = nullptr;
};
