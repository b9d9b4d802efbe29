#pragma once
// The daily VIP rewards: one row per VIP level of the welfare table, the row of the
// level collected today marked, a button that collects the player's level's reward
// once a day and one that leads to the store's recharge. Built once by the main
// screen, over the welfare hub; refreshed by the hub's entry before it is shown.
#include "engine/Geometry.h"
#include "ui/store/TRewardRowsPage.h"
#include "ui/store/VIPWelfareItem.h"

class CProp;
class CSceneNode;
class ILoadContext;

class VIPWelfarePage : public TRewardRowsPage<VIPWelfarePage, VIPWelfareItem>
{
public:
    static constexpr const char* LAYOUT = "fuli/VIPfuli2.csb";

    VIPWelfarePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Refresh();
    // The rows' collected marks, then the red dots.
    void RefreshIcon();
    void RefreshItemDetails(const SPoint& position, CProp* item);

    void OnReceive(CWidget* sender);
    void OnRecharge(CWidget* sender);
};
