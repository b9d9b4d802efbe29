#pragma once
// One sky-tower floor: up to three battles of up to three enemies, and its rewards.
#include <cstdint>

struct STiankongtaBattleData
{
    struct SPerBattleData
    {
        uint16_t Enemies[3] = {}; // 0 = empty place
    };

    SPerBattleData Battles[3];
    uint16_t RewardItem[3] = {}; // 0 = none
    uint32_t RewardCount[3] = {};
    uint32_t ShownValue = 0;
};
