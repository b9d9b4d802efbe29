#pragma once
// The store: a full-screen page with four tabs of offers (items, equipment, recharge,
// materials), a header of the player's diamonds, money, level and profession figure,
// an item-details popup, the paid shop refresh and the purchase dialogs. Built once by
// the main screen and hidden; every showing lands on the materials tab.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "engine/CCheckBox.h"
#include "model/Commodity.h"
#include "model/ShopRules.h"

#include <cstdint>
#include <vector>

class CChongzhiItem;
class CProp;
class CScrollView;
class CSceneNode;
class CStoreItem;
class CTextField;
class CTextLabel;
class CWidget;
class ILoadContext;
class ItemDescriptionPopup;
struct SChongZhi;

class CStorePage : public TScreenFrame<CStorePage>
{
public:
    enum ETab : uint8_t
    {
        TAB_ITEMS = 0,
        TAB_EQUIPMENT = 1,
        TAB_RECHARGE = 2,
        TAB_MATERIALS = 3,
        TAB_COUNT = 4,
    };
    static constexpr uint32_t PAID_REFRESH_COST = ShopRules::STORE_PAID_REFRESH_COST;
    static constexpr size_t MATERIAL_OFFERS = 14;
    static constexpr size_t RECHARGE_TIERS = 6;
    // The grids: columns of a cell's width, a row's centre across its cell (the offer
    // grids' lines are the shared shop grid's).
    static constexpr float CELL_WIDTH = 175.0f;
    static constexpr float CELL_X = CELL_WIDTH / 2.0f;

    CStorePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    void Refresh();
    void OnSwitchPage(CCheckBox* sender, ECheckBoxEvent event);
    void ShowStore(std::vector<Commodity> offers);
    void ShowStore2(std::vector<Commodity> offers);
    void ShowCailiao(std::vector<Commodity> offers);

    CWidget* GetRefreshNode() const { return m_pRefreshNode; }
    void RefreshStoreNodeClosePage();
    void RefreshDiamon();
    void RefreshMoney();
    void RefreshLevel();
    void OnShowVIP(CWidget* sender);

    void RefreshItemDetails(const SPoint& at, CProp* prop);
    void ShowItemDetails();
    void OnHideItemDetails(CWidget* sender);

    void RefreshStorePage(CWidget* sender);
    void OnpRefreshStoreNodeClose(CWidget* sender);
    void RefreshWupingOrZhuangbei(CWidget* sender);

    // Materials: the quantity dialog.
    void SaleCailiaoPage(uint16_t templateId, uint32_t price, float sale, const SPoint& at);
    void OnAdd(CWidget* sender);
    void OnSub(CWidget* sender);
    void OnSaleOK(CWidget* sender, uint16_t templateId, uint32_t price, float sale);
    void OnSaleNodeClose(CWidget* sender);
    void OnSaleHide();
    static bool boBetweenOne_Hundred(int n) { return ShopRules::IsMaterialQuantity(n); }
    static bool boBetweenOne_HundredSub(int n) { return n > 1; }

    // Everything on the item or equipment tab.
    void SaleAllPage(CWidget* sender);
    void SaleAllWupingOrZhuangBei(CWidget* sender);
    void OnpSaleNodeClose(CWidget* sender);
    void SaleAllPageClosePage();

    // The recharge tab.
    // The first six recharge tiers of the table.
    static std::vector<const SChongZhi*> RechargeTiers();
    void ShuaChongZhi();
    void ShowChongZhi(std::vector<const SChongZhi*> tiers, int step);
    void ShowChongzhiPage(uint16_t tierId, uint16_t price, uint32_t diamonds, int step);
    void OnHideChongzhi(CWidget* sender);
    void OnChongzhiRequest(CWidget* sender, uint16_t tierId, uint16_t price, uint32_t diamonds, int step);
    CWidget* GetChongzhiPage() const { return m_pChongzhiNode; }

    CWidget* GetSaleNode() const { return m_pSaleNode; }
    // The material the quantity dialog last opened for, and its price and sale.
    struct SQuantityOffer
    {
        uint16_t TemplateId = 0;
        uint32_t Price = 0;
        float Sale = 1.0f;
    };
    const SQuantityOffer& GetQuantityOffer() const { return m_QuantityOffer; }
    // The quantity dialog's field, null while no dialog was opened.
    CTextField* GetQuantityField() const;
    // The diamonds a purchase of that many of it sends.
    uint32_t QuantityDiamonds(uint32_t quantity) const;

private:
    // The first child of a dialog layout, added to the root in place of the old dialog.
    CWidget* OpenDialog(const char* layout, CWidget*& current);
    static void HideDialog(CWidget* dialog);
    // Reads the quantity field; false (with the notice) for anything but a count.
    bool ReadQuantity(int& quantity);
    void ShowGrid(int tab, const std::vector<Commodity>& offers);
    void SetViewsVisible(int shown);
    void SetBuyButtons(bool buy, bool vip);

    std::vector<const SChongZhi*> m_vecChongzhi;
    CWidget* m_pChongzhiNode = nullptr;
    ItemDescriptionPopup* m_pDetails = nullptr;
    CWidget* m_pHead = nullptr;
    CWidget* m_pFigure = nullptr;
    CTextLabel* m_pDiamond = nullptr;
    CTextLabel* m_pMoney = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CScrollView* m_pViews[TAB_COUNT] = {};
    CWidget* m_pSaleAllNode = nullptr;
    CWidget* m_pRefreshNode = nullptr;
    CWidget* m_pSaleNode = nullptr;
    SQuantityOffer m_QuantityOffer;
    // With the server-wide recharge's store ratio of the main player.
    static uint32_t QuantityDiamondsOf(uint32_t quantity, uint32_t price, float sale);
    CCheckBox* m_pTabs[TAB_COUNT] = {};
    uint8_t m_nTab = TAB_MATERIALS;
    std::vector<CStoreItem*> m_vecRows[TAB_COUNT];
    std::vector<CChongzhiItem*> m_vecRechargeRows;
    TClassTrigger<CStorePage> m_trgDiamond;
    TClassTrigger<CStorePage> m_trgMoney;
    TClassTrigger<CStorePage> m_trgLevel;
    // Declared after the triggers it follows.
    MainPlayerWatch m_Watch;
};
