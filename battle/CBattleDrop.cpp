// The rewards of a won battle's enemies.
#include "battle/CBattle.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/SEnemyReward.h"
#include "model/SDropPlayer.h"
#include "model/CPlayer.h"

// Every return after this check has to close the scene drop and clear the operation mode, in the
// reverse of the order they were opened.
void CBattle::Drop(CPlayer* player)
{
    if (!player)
        return;
    player->SetPropOperationMode(true);
    player->BeginSceneDrop(m_nType);

    const CCharacter* avatar = player->GetCharacter();
    SDropPlayer who;
    who.WorkID = player->GetWorkID();
    who.Level = player->GetLevel();
    const int32_t dropBonus = avatar ? avatar->GetAttr(CHAR_ATTR_DROP_BONUS) : 0;
    SEnemyReward reward;
    // Slots 3 to 5 are camp 1. Whether the enemy is dead is not asked; an empty slot or another
    // class of fighter adds nothing.
    for (unsigned char slot = 3; slot < SLOT_COUNT; ++slot) {
        CEnemyCharacter* enemy = dynamic_cast<CEnemyCharacter*>(m_pCharacters[slot].GetPtr());
        if (enemy && enemy->GetData())
            reward.Add(*enemy->GetData(), &who, static_cast<unsigned int>(dropBonus));
    }
    reward.PickUp(player, false);

    const int64_t moneyBonus = avatar ? avatar->GetAttr(CHAR_ATTR_MONEY_BONUS) : 0;
    const int64_t expBonus = avatar ? avatar->GetAttr(CHAR_ATTR_EXP_BONUS) : 0;
    // Bonuses are in ten-thousandths and fractions are cut: 250 money with a bonus of 1500 gives
    // 250 * 11500 / 10000 = 287. The product is 64 bits wide so it does not overflow before the
    // division.
    const uint32_t money = static_cast<uint32_t>(int64_t(reward.Money) * (10000 + moneyBonus) / 10000);
    const uint32_t experience
        = static_cast<uint32_t>(int64_t(reward.Experience) * (10000 + expBonus) / 10000);
    SEnemyReward::Give(player, money, experience, reward.Achievement);

    player->EndSceneDrop();
    player->SetPropOperationMode(false);
}
