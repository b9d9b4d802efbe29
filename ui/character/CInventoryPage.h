#pragma once
// The inventory tab: the main player's goods or equipment as an item grid, sorted by
// quality and level (highest first), then template; the equipment tab can be narrowed
// to one equipment type or one quality. It shows the equipment bag's slot count, opens
// the batch sale, the filter and the buy-more-slots dialogs, and opens a tapped item in
// the view that fits its kind. From the moment a batch sale goes out until its answer,
// item changes do not redraw the grid. Built once by the main screen as a tab page.
#include "CommonFile/TClassTrigger1.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "engine/CCheckBox.h"
#include "engine/CWidget.h"
#include "ui/character/CShowPropPanel.h"

#include <cstdint>

class CExtendInventoryPanel;
class CInventory;
class CInventoryBatchSell;
class CInventoryFilter;
class CProp;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class ILoadContext;
struct SPropChangeEvent;

class CInventoryPage : public TScreenFrame<CInventoryPage, CShowPropPanel>
{
public:
    static constexpr uint8_t TAB_GOODS = 0;
    static constexpr uint8_t TAB_EQUIPMENT = 1;
    static constexpr int TABS = 2;
    // Filters of the equipment tab: 0 everything, 1 to 10 the equipment type filter + 3,
    // 11 to 16 the quality filter - 11; any higher value shows everything too.
    static constexpr uint8_t FILTER_ALL = 0;
    static constexpr uint8_t FILTER_FIRST_TYPE = 1;
    static constexpr uint8_t FILTER_LAST_TYPE = 10;
    static constexpr uint8_t FILTER_FIRST_QUALITY = 11;
    static constexpr uint8_t FILTER_LAST_QUALITY = 16;

    CInventoryPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;
    void OnClickProp(CPropIcon* sender) override;

    // The grid of the current tab and the slot count.
    void Refresh();
    // The equipment bag's number of slots (not of items), on both tabs.
    void RefreshInventorySize();
    void SetFilterType(uint8_t filter);
    // Asks the server to sell every piece of that quality in the equipment bag.
    void BatchSell(uint8_t quality);
    void OnAnswerBatchSell();
    // A session ended or began: no batch sale answer is awaited any more.
    void ResetBatchSell();

    void OnPropEvent(SPropChangeEvent* event);
    void OnSwitchPage(CCheckBox* sender, ECheckBoxEvent event);
    void OnShowBatchSell(CWidget* sender, ETouchPhase phase);
    void OnShowFilter(CWidget* sender, ETouchPhase phase);
    void OnShowExtend(CWidget* sender);

    bool IsWaitingForBatchSell() const { return m_bWaitBatchSell; }
    CInventoryBatchSell* GetBatchSell() const { return m_pBatchSell; }

private:
    // One item placed, removed, put on or taken off: its icon alone is drawn, hidden
    // or moved to its sorted place, unless the grid is out of order.
    void RefreshItem(CProp* item);
    // Whether the grid of the current tab shows the item when it lies in bag.
    bool IsShownFrom(const CInventory* bag, const CProp* item) const;

    bool m_bWaitBatchSell = false;
    // An icon refilled in place broke the sort order: the next change sorts again.
    bool m_bUnsorted = false;
    uint8_t m_nCurTab = TAB_GOODS;
    uint8_t m_nFilterType = FILTER_ALL;
    CCheckBox* m_pTabs[TABS] = {};
    CTextLabel* m_pSize = nullptr;
    // Owned by their roots, children of this page's root.
    CInventoryBatchSell* m_pBatchSell = nullptr;
    CInventoryFilter* m_pFilter = nullptr;
    CExtendInventoryPanel* m_pExtend = nullptr;
    TClassTrigger1<CInventoryPage, SPropChangeEvent*> m_trgProp;
    MainPlayerWatch m_Watch;
};
