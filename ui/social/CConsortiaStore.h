#pragma once
// The guild shop: the goods of the player's guild shop for guild contribution, the
// player's contribution, an item's details on touch and a paid refresh whose price
// rises with each paid refresh of the day. The offer lives in the guild model; the
// first show with an empty offer asks the server for it, and every shop answer redraws
// the grid. Built once, hidden, by the guild home.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "engine/Geometry.h"
#include "model/Commodity.h"
#include "model/ShopRules.h"

#include <cstdint>
#include <vector>

class CProp;
class CPropIcon;
class CScrollView;
class CSceneNode;
class CConsortiaStoreItem;
class CShopRefreshPopup;
class CTextLabel;
class CWidget;
class ILoadContext;
class ItemDescriptionPopup;

class CConsortiaStore : public TScreenFrame<CConsortiaStore>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuishangdian.csb";
    static constexpr float CELL_WIDTH = 182.0f;
    // A day's paid refreshes cost 10, 20, 30 and so on.
    static constexpr unsigned int REFRESH_COST = ShopRules::CONSORTIA_REFRESH_COST;
    static constexpr unsigned int REFRESH_COST_STEP = ShopRules::CONSORTIA_REFRESH_COST_STEP;

    CConsortiaStore(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    void OnShowPage();
    // The guild model's offer, or the free fetch when it holds none.
    void Refresh();
    void ShowStore(std::vector<Commodity> goods);
    void RefreshContribution();
    // The refresh pop-up while it is shown, else null.
    CWidget* GetShopNode() const;
    void CloseShopNode();
    // The details pop-up beside a goods icon at position (in the goods list's space).
    void RefreshItemDetails(const SPoint& position, CProp* item);
    void ShowItemDetails();

    void OnCancel(CWidget* sender);
    void RefreshStorePage(CWidget* sender);
    void OnCloseShopNode(CWidget* sender);
    void OnSendRefreshShop(CWidget* sender, uint32_t cost);

private:
    ItemDescriptionPopup* m_pDetails = nullptr;
    CTextLabel* m_pContribution = nullptr;
    CScrollView* m_pList = nullptr;
    // Built at the first paid refresh and shown again for every later one.
    CShopRefreshPopup* m_pRefreshPopup = nullptr;
    std::vector<CConsortiaStoreItem*> m_vecRows;
    TClassTrigger<CConsortiaStore> m_trgContribution;
    MainPlayerWatch m_Watch;
};
