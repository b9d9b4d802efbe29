#pragma once
// One offer of the store's item, equipment or material grid: a shop goods box with the
// discount mark and the buy button of its tab. Made on demand by the grids (each on a
// new clone, CShopGoodsBox::GetRes) and reused for every fill.
#include "uikit/CShopGoodsBox.h"
#include "model/Commodity.h"
#include "model/ShopRules.h"

#include <cstdint>

class CPropIcon;
class CWidget;

class CStoreItem : public CShopGoodsBox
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

    void RefreshWuping(Commodity offer);
    void RefreshZhuangbei(Commodity offer);
    void RefreshCailiao(Commodity offer);

    void SallWuping(CWidget* sender);
    void SallZhuangBei(CWidget* sender);
    void SallCailiao(CWidget* sender);
    void OnClickProp(CPropIcon* icon);

    float GetSale() const { return m_fSale; }

private:
    void Fill(const Commodity& offer, EKind kind);

    float m_fSale = 1.0f;
    uint8_t m_nPriceUnit = 0;
};
