#pragma once
// The limited-time sale: one row per sale item of the welfare table and a countdown
// to the sale's end, ticking every second on the client's timing wheel, shown or
// hidden, until the end or until a refresh finds the sale over. Built once by the main
// screen, over the activity hub; refreshed and shown by the sale answer.
#include "CommonFile/TClassTrigger.h"
#include "ui/store/LimitedPurchaseItem.h"
#include "ui/store/TRewardRowsPage.h"

class CSceneNode;
class CTextLabel;
class ILoadContext;

class LimitedPurchasePage : public TRewardRowsPage<LimitedPurchasePage, LimitedPurchaseItem>
{
public:
    static constexpr const char* LAYOUT = "huodong/xianshixiangou2.csb";
    static constexpr int FIRST_TICK_MS = 1;
    static constexpr int TICK_MS = 1000;

    LimitedPurchasePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The rows again, and the countdown started or stopped by the sale's end time.
    void Refresh();
    // One second of the countdown.
    void RefreshTime();

    bool IsCountingDown() const { return m_trgTime.IsRegistered(); }

private:
    TClassTrigger<LimitedPurchasePage> m_trgTime;
    CTextLabel* m_pCountdown = nullptr;
};
