#pragma once
// What beaten enemies give: their dropped items and the sums of their money,
// experience and achievement points. Drops draw on the shared generator.
#include "CommonFile/CReference.h"

#include <cstdint>
#include <vector>

class CPlayer;
class CProp;
struct SDropPlayer;
struct SEnemyData;

struct SEnemyReward
{
    std::vector<CReference<CProp>> Items;
    uint32_t Money = 0;
    uint32_t Experience = 0;
    uint32_t Achievement = 0;

    // Rolls the enemy's drop list (without a player no bounds apply; bonus in
    // 1/10000) and adds its rewards to the sums.
    void Add(SEnemyData& enemy, const SDropPlayer* player, unsigned int bonus);
    // Picks up every item in order; the price of each one that finds no room is
    // added to the money when sellUnpicked is set.
    void PickUp(CPlayer* player, bool sellUnpicked);
    // Gives money, experience and achievement points, each times the factor of the
    // server-wide recharge bonus of its kind.
    static void Give(CPlayer* player, uint32_t money, uint32_t experience, uint32_t achievement);
};
