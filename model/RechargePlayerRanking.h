#pragma once
// One row of the recharge ranking: the player's summary and the amount recharged.
#include "protocol/SPlayerInfoData.h"

#include <cstdint>

struct RechargePlayerRanking
{
    RechargePlayerRanking() = default;
    explicit RechargePlayerRanking(IBufReader& reader)
        : m_Info(reader)
    {
        reader.Read(m_nAmount);
    }

    SPlayerInfoData m_Info;
    uint32_t m_nAmount = 0;
};
