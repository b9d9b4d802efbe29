#pragma once
// One welfare reward. Reward ids: 999 money, 998 diamonds, 1000 the cloak,
// 1 to 989 an item template, above 1000 a condition id (one equipment).
#include <cstdint>
#include <string>

// What a row of the welfare table rewards, and the kind of the player's record of it.
enum EWelfareKind : uint8_t
{
    WELFARE_NEW_PLAYER = 0, // once per character
    WELFARE_LOGIN = 1, // daily, by consecutive login days
    WELFARE_RECHARGE = 2, // by the accumulated recharge
    WELFARE_LEVEL = 3, // by the level reached
    WELFARE_VIP = 4, // daily, by the VIP level
    WELFARE_OPEN_SERVICE = 5, // daily, by the day of the open-server activity
    WELFARE_LIMITED_SALE = 6, // goods of the limited sale
};

struct SWelfareData
{
    uint8_t Type = 0; // an EWelfareKind
    int32_t ID = 0; // the condition value within the type
    uint16_t RewardID[4] = {}; // 0 = empty
    uint16_t RewardAmount[4] = {};
    std::string Text;
};
