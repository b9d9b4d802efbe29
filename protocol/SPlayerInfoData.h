#pragma once

#include "CommonFile/IBufReader.h"

class CBufFile;
#include <string>

// The summary of one player as the server sends it in lists, rankings and chat.
// Read in this order: u32 id, u16 profession, NUL-terminated name, u16 level,
// u32 combat power, u16 VIP level. A short tail leaves the missing values 0.
struct SPlayerInfoData
{
    SPlayerInfoData() = default;
    explicit SPlayerInfoData(IBufReader& reader);
    // In the order it is read.
    void Write(CBufFile& out) const;

    unsigned int m_nPlayerID = 0;
    unsigned short m_nWorkID = 0;
    std::string m_strName;
    unsigned short m_nLevel = 0;
    unsigned int m_nZhanli = 0;
    unsigned short m_nVIPLevel = 0;
};
