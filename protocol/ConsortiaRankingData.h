#pragma once

#include "CommonFile/IBufReader.h"

#include <string>

// One guild of the guild list and the guild ranking. Read in this order: u32 guild id,
// NUL-terminated name, two u32 values no screen shows, a second text (shown in the
// ranking row), u8 level, u8 member count, u32 lowest combat power to join.
struct ConsortiaRankingData
{
    ConsortiaRankingData() = default;
    explicit ConsortiaRankingData(IBufReader& reader);

    unsigned int m_nConsortiaID = 0;
    std::string m_strName;
    unsigned int m_nValue1 = 0;
    unsigned int m_nValue2 = 0;
    std::string m_strText;
    unsigned char m_nLevel = 0;
    unsigned char m_nPopulation = 0;
    unsigned int m_nMinFightingForce = 0;
};
