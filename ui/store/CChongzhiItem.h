#pragma once
// One recharge tier of the store's recharge tab: icon, diamonds (or the tier's text),
// price, the bonus marker and the buy button (kept only on tier 2).
#include "uikit/CUIFrame.h"

#include <cstdint>

class CPropIcon;
class CTextLabel;
class CWidget;
struct SChongZhi;

class CChongzhiItem : public CUIFrame
{
public:
    CChongzhiItem(CWidget* host, uint8_t unused);

    void OnCreated() override;

    static CWidget* GetRes();

    void RefreshWuping(const SChongZhi* tier, int step);
    void SallRecharge(CWidget* sender, int step);

    uint16_t GetID() const { return m_nID; }
    uint16_t GetPrice() const { return m_nPrice; }

private:
    CPropIcon* m_pIcon = nullptr;
    CTextLabel* m_pAmount = nullptr;
    CTextLabel* m_pPriceLabel = nullptr;
    CWidget* m_pImage4 = nullptr;
    CWidget* m_pImage2 = nullptr;
    CWidget* m_pBuy = nullptr;
    uint16_t m_nID = 0;
    uint16_t m_nPrice = 0;
    uint16_t m_nItemID = 0;
    uint32_t m_nDiamonds = 0;
};
