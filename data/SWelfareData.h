#pragma once
// One welfare reward. Reward ids: 999 money, 998 diamonds, 1000 the cloak,
// 1 to 989 an item template, above 1000 a condition id (one equipment).
#include <cstdint>
#include <string>

struct SWelfareData
{
    uint8_t Type = 0; // 1 login days, 2 recharge total, 3 level, 4 VIP, 5 days, 6 limited purchase
    int32_t ID = 0; // the condition value within the type
    uint16_t RewardID[4] = {}; // 0 = empty
    uint16_t RewardAmount[4] = {};
    std::string Text;
};
