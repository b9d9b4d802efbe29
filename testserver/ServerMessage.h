#pragma once
// The loopback server's messages: a record cleared to zero before its fields are set,
// sent with its length and type covering the tail behind it.
#include "CommonFile/CBufFile.h"

#include <cstring>
#include <string>

template <class T> T Zeroed()
{
    T record;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    return record;
}

template <class T> std::string Message(T record, const std::string& tail = std::string())
{
    record.m_Header.m_nLength = static_cast<unsigned short>(sizeof(T) - 2 + tail.size());
    record.m_Header.m_nTypeID = T::GetTypeID();
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T)) + tail;
}

// The bytes written so far, as a tail.
inline std::string Bytes(const CBufFile& buf)
{
    return buf.GetBufLen() ? std::string(buf.GetBuffer(), buf.GetBufLen()) : std::string();
}
