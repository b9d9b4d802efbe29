#pragma once
// One time-limited activity: id, text, start and end (ms), and a flag byte the client
// keeps without using.
#include "CommonFile/CBufFile.h"
#include "CommonFile/IBufReader.h"

#include <cstdint>
#include <string>

struct HuoDongData
{
    // i32 id, NUL-terminated text, u64 start, u64 end, u8 flag.
    void Read(IBufReader& in)
    {
        in.Read(m_nID);
        m_strText.clear();
        in.Read(m_strText);
        in.Read(m_nStartTime);
        in.Read(m_nEndTime);
        in.Read(m_nFlag);
    }

    void Write(CBufFile& out) const
    {
        out.Write(m_nID);
        out.Write(m_strText);
        out.Write(m_nStartTime);
        out.Write(m_nEndTime);
        out.Write(m_nFlag);
    }

    int32_t m_nID = 0;
    std::string m_strText;
    uint64_t m_nStartTime = 0;
    uint64_t m_nEndTime = 0;
    uint8_t m_nFlag = 0;
};
