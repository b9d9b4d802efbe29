#pragma once
// One offer of the store's item, equipment or material grid: icon, name, price and
// discount mark, and the buy button of its tab. Rows are clones of one template,
// made on demand by the grids and reused for every fill.
#include "app/uikit/CUIFrame.h"
#include "model/Commodity.h"
#include "model/ShopRules.h"

#include <cstdint>

class CPropIcon;
class CTextLabel;
class CWidget;

class CStoreItem : public CUIFrame
{
public:
    enum EKind : uint32_t
    {
        KIND_ITEM = ShopRules::STORE_KIND_ITEM,
        KIND_EQUIPMENT = ShopRules::STORE_KIND_EQUIPMENT,
        KIND_MATERIAL = ShopRules::STORE_KIND_MATERIAL,
    };
    // The gold-coin exchange offer, limited per day by the VIP row.
    static constexpr uint16_t GOLD_COIN_EXCHANGE_ID = ShopRules::GOLD_COIN_EXCHANGE_ID;

    CStoreItem(CWidget* host, uint8_t unused);

    void OnCreated() override;

    // The shared row template; null when its layout does not load.
    static CWidget* GetRes();

    void RefreshWuping(Commodity offer);
    void RefreshZhuangbei(Commodity offer);
    void RefreshCailiao(Commodity offer);

    void SallWuping(CWidget* sender);
    void SallZhuangBei(CWidget* sender);
    void SallCailiao(CWidget* sender);
    void OnClickProp(CPropIcon* icon);

    uint32_t GetPrice() const { return m_nPrice; }
    float GetSale() const { return m_fSale; }
    uint8_t GetPriceUnit() const { return m_nPriceUnit; }
    uint32_t GetClassify() const { return m_nKind; }
    uint16_t GetPropID() const { return m_nPropID; }
    CPropIcon* GetIcon() const { return m_nKind == KIND_EQUIPMENT ? m_pEquipIcon : m_pIcon; }

private:
    void Fill(const Commodity& offer, EKind kind);

    CPropIcon* m_pIcon = nullptr;
    CPropIcon* m_pEquipIcon = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pPriceLabel = nullptr;
    CWidget* m_pDiscount = nullptr;
    CWidget* m_pBuy = nullptr;
    uint32_t m_nPrice = 0;
    float m_fSale = 1.0f;
    uint8_t m_nPriceUnit = 0;
    uint32_t m_nKind = KIND_ITEM;
    uint16_t m_nPropID = 0;
};
