#pragma once
// The open-server rewards: one reward row per day of the activity (day 1 is the day
// of the activity data's creation), the row of today collectable once. Built once by
// the main screen, over the activity hub; refreshed by the hub's entry.
#include "engine/Geometry.h"
#include "ui/store/TRewardRowsPage.h"
#include "ui/store/WelfareItem.h"

class CProp;
class CSceneNode;
class ILoadContext;

class OpenServiceActivityPage : public TRewardRowsPage<OpenServiceActivityPage, WelfareItem>
{
public:
    static constexpr const char* LAYOUT = "huodong/kaifuhuodong2.csb";

    OpenServiceActivityPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Refresh();
    // The rows' collect buttons, then the hub's and the home hub's red dots.
    void RefreshButton();
    void RefreshItemDetails(const SPoint& position, CProp* item);
};
