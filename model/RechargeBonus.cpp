/*
 * Tests the first recharge before the event, so a first recharge during a double event still gives
 * 3.
 */
#include "model/RechargeBonus.h"

#include "model/CHuoDong.h"
#include "model/CPlayer.h"

int RechargeBonusStep(const CPlayer& player)
{
    if (!player.GetPlayerOnceProperty().GetPropertyValue("FirstRecharge"))
        return 3;
    if (const CHuoDong* events = player.GetHuoDong(); events && events->HasCurDoubleRechargeEvent())
        return 2;
    return 1;
}
