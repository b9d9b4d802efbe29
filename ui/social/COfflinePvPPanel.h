#pragma once
// The arena: the player challenges other players' stored characters. Three tabs (the
// opponents, the arena ranking, the reputation shop) around the player's own arena
// line, the challenges left today and the buttons to buy a challenge, get new
// opponents, worship the selected player and open the battle history. The server
// decides every list, challenge and purchase. Built once, hidden, by the main screen;
// opened from the home page.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TRowPool.h"
#include "uikit/TScreenFrame.h"
#include "engine/CCheckBox.h"
#include "engine/Geometry.h"
#include "model/Commodity.h"
#include "protocol/PlayerRankingData.h"
#include "model/ShopRules.h"

#include <cstdint>
#include <vector>

class COfflinePvPHistoryPanel;
class COfflinePvShopItem;
class CShopRefreshPopup;
class CProp;
class CRankingPanelItem;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;
class ItemDescriptionPopup;

class COfflinePvPPanel : public TScreenFrame<COfflinePvPPanel>
{
public:
    static constexpr const char* LAYOUT = "jingjichang/jingjichangzhuye.csb";
    static constexpr unsigned char TABS = 3;
    static constexpr unsigned char TAB_SHOP = 2;
    static constexpr unsigned char RANKING_LENGTH = 30;
    // The shop grid's cells and the paid refresh's price, in reputation.
    static constexpr float SHOP_CELL_WIDTH = 190.0f;
    static constexpr unsigned int REFRESH_PRICE = ShopRules::ARENA_REFRESH_PRICE;
    static constexpr unsigned int REFRESH_PRICE_STEP = ShopRules::ARENA_REFRESH_PRICE_STEP;

    COfflinePvPPanel(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // The arena as the full-screen page, then the request for a fresh arena ranking.
    void Show();
    // The opponents; the selection stays.
    void Refresh(const std::vector<PlayerRankingData>& list);
    // The arena ranking and the own line; the selection goes.
    void RefreshRank(unsigned short ownRank, const std::vector<PlayerRankingData>& list);
    void RefreshChallengeCount();
    void RefreshReputation();
    // A ranking row of either screen was ticked.
    void OnItemSelected(CRankingPanelItem* row);

    void OnSwitchPage(CCheckBox* sender, ECheckBoxEvent event);
    void OnShowHistory(CWidget* sender);
    void OnChongbai(CWidget* sender);
    void OnBuyCount(CWidget* sender);
    void OnRefreshPvPPlayers(CWidget* sender);

    // The shop tab: the model's goods, or the free fetch when it holds none.
    void ShowShop();
    void ShowZhuangBei(std::vector<Commodity> goods);
    // The refresh pop-up while it is shown, else null.
    CWidget* GetPVPShopNode() const;
    void CloseShopNode();
    // The item details pop-up beside a shop icon at position (in the grid's space).
    void RefreshItemDetails(const SPoint& position, CProp* item);
    void ShowItemDetails();
    void OnRefreshShop(CWidget* sender);
    void OnSendRefreshShop(CWidget* sender, uint32_t price);
    void OnCloseShopNode(CWidget* sender);

    unsigned char GetCurrentTab() const { return m_nCurrentTab; }
    const TRowPool<CRankingPanelItem>& GetOpponentRows() const { return m_Opponents; }
    const TRowPool<CRankingPanelItem>& GetRankRows() const { return m_Ranks; }
    COfflinePvPHistoryPanel* GetHistory() const { return m_pHistory; }

private:
    void ApplyTabs();

    CRankingPanelItem* m_pOwnRow = nullptr;
    CScrollView* m_pViews[TABS] = {};
    CCheckBox* m_pTabs[TABS] = {};
    CWidget* m_pLabels[TABS] = {};
    CWidget* m_pHistoryButton = nullptr;
    CWidget* m_pWorshipButton = nullptr;
    CWidget* m_pBuyButton = nullptr;
    CWidget* m_pNewOpponentsButton = nullptr;
    CWidget* m_pShopRefreshButton = nullptr;
    TRowPool<CRankingPanelItem> m_Opponents;
    TRowPool<CRankingPanelItem> m_Ranks;
    CRankingPanelItem* m_pSelected = nullptr;
    unsigned char m_nCurrentTab = 0;
    COfflinePvPHistoryPanel* m_pHistory = nullptr;
    TClassTrigger<COfflinePvPPanel> m_trgReputation;
    MainPlayerWatch m_Watch;

    std::vector<COfflinePvShopItem*> m_vecShopRows;
    ItemDescriptionPopup* m_pDetails = nullptr;
    // Built at the first paid refresh and kept with the page's tree; shown again for
    // every later one.
    CShopRefreshPopup* m_pRefreshPopup = nullptr;
};
