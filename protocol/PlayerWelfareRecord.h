#pragma once

#include <string>

// One claimed welfare bonus, kept by the welfare model. Type 255 means none.
struct PlayerWelfareRecord
{
    // "%d_%d" of the welfare type and id.
    std::string m_strKey;
    unsigned int m_nWelfareID = 0;
    unsigned long long m_nTime = 0;
    unsigned char m_nType = 255;
};
