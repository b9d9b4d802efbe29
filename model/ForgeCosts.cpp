/*
 * Checks and takes the costs of forge operations. The payments report no shortfall, so a caller
 * runs the checks first.
 */
#include "model/ForgeCosts.h"

#include "data/CDictionary.h"
#include "model/CPlayer.h"
#include "model/IGameHost.h"

#include <algorithm>
#include <climits>

bool HasMaterial(CPlayer& player, uint16_t id, uint16_t count)
{
    // The final true asks how many could be taken, where ConsumeMaterial passes false to take
    // them; fewer than count is a refusal.
    return id == 0 || player.ConsumeProp(PLAYER_INVENTORY_GOODS, id, count, true) == count;
}

bool CheckMaterial(CPlayer& player, uint16_t id, uint16_t count)
{
    if (HasMaterial(player, id, count))
        return true;
    ForgeNotice("update_equip_reforg_lack_material");
    return false;
}

bool CheckMoney(CPlayer& player, uint64_t amount)
{
    if (player.GetMoney() >= amount)
        return true;
    ForgeNotice("general_info_lack_coin");
    return false;
}

void ConsumeMaterial(CPlayer& player, uint16_t id, uint16_t count)
{
    if (id != 0 && count != 0)
        player.ConsumeProp(PLAYER_INVENTORY_GOODS, id, count, false);
}

// The cap comes before the cast: 3000000000 becomes -2147483647, while casting it directly would
// wrap negative and add money.
void PayMoney(CPlayer& player, uint64_t amount)
{
    // Money never exceeds INT_MAX, so a larger cost just takes everything.
    if (amount != 0)
        player.ModifyMoney(-static_cast<int>(std::min<uint64_t>(amount, INT_MAX)));
}

void ForgeNotice(const char* key)
{
    IGameHost::Get().Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}
