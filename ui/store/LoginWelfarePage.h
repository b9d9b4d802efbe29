#pragma once
// The daily login rewards: one row per login day of the welfare table; the row of
// the next consecutive day can be collected once a day. Built once by the main
// screen, over the welfare hub; refreshed by the hub's entry before it is shown.
#include "engine/Geometry.h"
#include "ui/store/TRewardRowsPage.h"
#include "ui/store/WelfareItem.h"

class CProp;
class CSceneNode;
class ILoadContext;

class LoginWelfarePage : public TRewardRowsPage<LoginWelfarePage, WelfareItem>
{
public:
    static constexpr const char* LAYOUT = "fuli/dengrufuli2.csb";

    LoginWelfarePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Refresh();
    // The rows' receive states, then the red dots.
    void RefreshButton();
    // The description pop-up beside a reward icon at position (in the list's space).
    void RefreshItemDetails(const SPoint& position, CProp* item);
};
