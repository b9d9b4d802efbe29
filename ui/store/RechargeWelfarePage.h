#pragma once
// The accumulated-recharge rewards: one row per threshold of the welfare table,
// collected one at a time in ascending order once the player's recharges reach them,
// and a button that leads to the store's recharge. Built once by the main screen,
// over the welfare hub; refreshed by the hub's entry before it is shown.
#include "ui/store/TRewardRowsPage.h"
#include "ui/store/WelfareItem.h"

#include <cstdint>

class CSceneNode;
class ILoadContext;

class RechargeWelfarePage : public TRewardRowsPage<RechargeWelfarePage, WelfareItem>
{
public:
    static constexpr const char* LAYOUT = "fuli/chongzhifuli2.csb";
    // Without a record, the only threshold a row lets the player collect.
    static constexpr int32_t FIRST_THRESHOLD = 100;

    RechargeWelfarePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Refresh();
    // The rows' receive states, then the red dots.
    void RefreshButton();
    // The threshold that can be collected next: the first row's before any was
    // collected, else the smallest above the last one collected that the player's
    // recharges reach; 0 when there is none (or no row at all). Reads only the main
    // player's model and the rule tables.
    static uint32_t GetCondition();

    void OnRecharge(CWidget* sender);
};
