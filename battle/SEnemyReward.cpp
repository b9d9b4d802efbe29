/*
 * Sums up what beaten enemies yield and hands rewards to a player. Picking up items can still
 * raise Money through unplaced ones, so the sum is final only after that step.
 */
#include "battle/SEnemyReward.h"

#include "battle/SEnemyData.h"
#include "model/CPlayer.h"
#include "model/CProp.h"

void SEnemyReward::Add(SEnemyData& enemy, const SDropPlayer* player, unsigned int bonus)
{
    enemy.Drops.Drop(Items, player, bonus);
    Money += enemy.Money;
    Experience += enemy.Experience;
    Achievement += enemy.Achievement;
}

void SEnemyReward::PickUp(CPlayer* player, bool sellUnpicked)
{
    for (CReference<CProp>& item : Items) {
        // Read first: an item picked up may join a stack and be gone.
        const unsigned int price = item->GetPrice();
        if (!player->PickUpProp(item, false) && sellUnpicked)
            Money += price;
    }
}

void SEnemyReward::Give(CPlayer* player, uint32_t money, uint32_t experience, uint32_t achievement)
{
    const FullServiceChargeBuff& f = player->GetFullServiceChargeBuff();
    // The cast cuts off any fraction of the product: 15 at a factor of 1.5 gives 22.
    player->ModifyMoney(static_cast<int>(money * f.m_nMoneyRatio));
    player->ModifyExp(static_cast<int>(experience * f.m_nExpRatio));
    player->ModifyAchievement(static_cast<int>(f.m_nAchievementRatio * achievement));
}
