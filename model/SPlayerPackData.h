#pragma once
// The fixed base record of the player data block, moved as its 160 raw bytes.
// The name comes from the server: read it with GetFixedText.
#include <cstddef>
#include <cstdint>

struct SPlayerPackData
{
    static constexpr int SKILL_PAGES = 3;
    static constexpr int PAGE_SLOTS = 4;

    uint32_t m_nServerValue;
    uint32_t m_nPlayerID;
    uint64_t m_nServerKey;
    uint16_t m_nWorkID;
    char m_szName[23];
    uint8_t m_Pad41[3];
    uint32_t m_nExp;
    uint16_t m_nVIPLevel;
    uint8_t m_Pad50[2];
    uint32_t m_nVipExp;
    uint32_t m_nVIPScore;
    uint32_t m_nMoney;
    uint32_t m_nDiamond;
    uint32_t m_nRonglianzhi;
    uint32_t m_nCloakExp;
    uint8_t m_nCloakLevel;
    uint8_t m_nAmuletLevel;
    uint16_t m_nLevel;
    uint16_t m_nWorldSceneID; // 0 = none
    uint16_t m_nMaxWorldSceneID;
    uint32_t m_nAchievement;
    uint32_t m_nMilitary;
    uint8_t m_nAchievementLevel;
    uint8_t m_nMilitaryRankLevel;
    uint8_t m_Pad94[2];
    uint32_t m_nReputation;
    uint32_t m_nWinNumber;
    uint16_t m_nContinuousDays;
    uint8_t m_Pad106[2];
    uint32_t m_nZhanli;
    uint32_t m_nConsortiaID;
    uint32_t m_nContribution;
    uint8_t m_nPetAdvanceCount;
    uint8_t m_Pad121[7];
    uint64_t m_nDateTime;
    // Indexes into the skill list; one at or past its end is an empty slot.
    uint16_t m_nSkillPages[SKILL_PAGES][PAGE_SLOTS];
};
static_assert(sizeof(SPlayerPackData) == 160, "player base record size");
static_assert(offsetof(SPlayerPackData, m_nServerKey) == 8 && offsetof(SPlayerPackData, m_szName) == 18
        && offsetof(SPlayerPackData, m_nExp) == 44 && offsetof(SPlayerPackData, m_nVipExp) == 52
        && offsetof(SPlayerPackData, m_nCloakLevel) == 76 && offsetof(SPlayerPackData, m_nLevel) == 78
        && offsetof(SPlayerPackData, m_nAchievement) == 84 && offsetof(SPlayerPackData, m_nAchievementLevel) == 92
        && offsetof(SPlayerPackData, m_nReputation) == 96 && offsetof(SPlayerPackData, m_nContinuousDays) == 104
        && offsetof(SPlayerPackData, m_nZhanli) == 108 && offsetof(SPlayerPackData, m_nPetAdvanceCount) == 120
        && offsetof(SPlayerPackData, m_nDateTime) == 128 && offsetof(SPlayerPackData, m_nSkillPages) == 136,
    "player base record layout");
