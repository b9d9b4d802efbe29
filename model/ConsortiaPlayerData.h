#pragma once
// One guild member: the summary, the contribution, and the role the client derives
// from the guild's officer ids.
#include "protocol/SPlayerInfoData.h"

#include <cstdint>

struct ConsortiaPlayerData
{
    static constexpr uint8_t ROLE_CHAIRMAN = 1;
    static constexpr uint8_t ROLE_VICE_CHAIRMAN = 2;
    static constexpr uint8_t ROLE_MEMBER = 3;

    ConsortiaPlayerData() = default;
    // The summary, then u32 contribution; the role is left to the guild.
    explicit ConsortiaPlayerData(IBufReader& reader)
        : m_Info(reader)
    {
        reader.Read(m_nContribution);
    }

    SPlayerInfoData m_Info;
    uint32_t m_nContribution = 0;
    uint8_t m_nRole = ROLE_MEMBER;
};
