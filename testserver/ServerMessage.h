#pragma once
// The bytes of a server message: a record whose length and type are set to cover
// the tail behind it.
#include <cstring>
#include <string>

template <class T> std::string ServerMessage(T record, const std::string& tail = std::string())
{
    record.m_Header.m_nLength = static_cast<unsigned short>(sizeof(T) - 2 + tail.size());
    record.m_Header.m_nTypeID = T::GetTypeID();
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T)) + tail;
}

// A record with every byte zero, padding included.
template <class T> T Zeroed()
{
    T record;
    std::memset(static_cast<void*>(&record), 0, sizeof record);
    return record;
}
