#pragma once
// The level-up rewards: the next five levels after the last one rewarded (levels 2 to
// 6 before any), as far as the welfare table holds them in a row, collected one at a
// time in ascending order once the player has reached them. Built once by the main
// screen, over the welfare hub; refreshed by the hub's entry and after a collection.
#include "engine/Geometry.h"
#include "ui/store/TRewardRowsPage.h"
#include "ui/store/WelfareItem.h"

#include <cstdint>

class CProp;
class CSceneNode;
class ILoadContext;

class UpgradeWelfarePage : public TRewardRowsPage<UpgradeWelfarePage, WelfareItem>
{
public:
    static constexpr const char* LAYOUT = "fuli/shengjifuli2.csb";
    // Without a record, the level whose row comes first.
    static constexpr int32_t FIRST_LEVEL = 2;
    static constexpr int32_t SHOWN_LEVELS = 5;

    UpgradeWelfarePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Refresh();
    // The shown rows' receive states, then the red dots.
    void RefreshButton();
    void RefreshItemDetails(const SPoint& position, CProp* item);
};
