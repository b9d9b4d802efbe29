#pragma once
// A row of the limited-time sale: a gift box sold for diamonds, with its price, twice
// the price, how many more times the player may buy it and how many are left on the
// whole server. Buying goes to the server, which decides; the icon opens the box's
// contents.
#include "uikit/CUIFrame.h"
#include "model/LimitSaleCommodity.h"

#include <cstdint>

class CPropIcon;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SWelfareData;

class LimitedPurchaseItem : public CUIFrame
{
public:
    static constexpr const char* LAYOUT = "huodong/xianshixiangouneirong.csb";
    // Each player may buy an item this many times; the server sells this many.
    static constexpr int32_t PURCHASES_PER_PLAYER = 3;
    static constexpr int64_t STOCK = 1000;

    LimitedPurchaseItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const SWelfareData* row);

    void OnBuy(CWidget* sender);
    void OnClickProp(CPropIcon* icon);

private:
    const SWelfareData* m_pRow = nullptr;
    LimitSaleCommodity m_Commodity;
    int64_t m_nRemainingPurchases = 0;
    int64_t m_nRemainingStock = 0;
    CTextLabel* m_pCaption = nullptr;
    CTextLabel* m_pPrice = nullptr;
    CTextLabel* m_pDoublePrice = nullptr;
    CTextLabel* m_pPurchases = nullptr;
    CTextLabel* m_pStock = nullptr;
    CWidget* m_pIconHost = nullptr;
};
