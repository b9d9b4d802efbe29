#pragma once
// One good of the arena shop's grid: its icon, name and price in reputation, and its
// buy button. Rows are clones of one template, made on demand and reused.
#include "app/uikit/CUIFrame.h"
#include "model/Commodity.h"

#include <cstdint>

class CPropIcon;
class CTextLabel;
class CWidget;

class COfflinePvShopItem : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "gongyong/gongyongshangpinkuang/shangpinchushoukuang.csb";

    COfflinePvShopItem(CWidget* host, uint8_t unused);

    void OnCreated() override;

    // A new clone of the shared row template; null when its layout does not load.
    static CWidget* GetRes();

    // A good whose template is missing leaves the box empty and hidden: nothing of an
    // earlier good stays on sale there.
    void RefreshZhuangBei(Commodity good);
    void OnClickProp(CPropIcon* icon);
    void SallZhuangBei(CWidget* sender);

    uint32_t GetPrice() const { return m_nPrice; }
    uint16_t GetPropID() const { return m_nPropID; }
    CPropIcon* GetIcon() const { return m_pIcon; }

private:
    CPropIcon* m_pIcon = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pPriceLabel = nullptr;
    CWidget* m_pImage4 = nullptr;
    CWidget* m_pImage2 = nullptr;
    CWidget* m_pBuy = nullptr;
    uint32_t m_nPrice = 0;
    uint16_t m_nPropID = 0;
};
