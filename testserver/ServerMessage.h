#pragma once
// The bytes of the server's messages, and what the sessions share to write them.
#include "CommonFile/CBufFile.h"

#include "model/Commodity.h"

#include <cstring>
#include <string>
#include <vector>

// A record whose length and type are set to cover the tail behind it.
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

inline std::string Bytes(const CBufFile& buf)
{
    return buf.GetBufLen() ? std::string(buf.GetBuffer(), buf.GetBufLen()) : std::string();
}

// The offers' item names, comma-separated; an unknown template by its id.
std::string OfferNames(const std::vector<Commodity>& offers);

// What the model wrote for a player while the server ran it is no one's to see.
void DropModelLines();
// Except, for a line of its own, what the notices said: taken as the client shows them,
// markup stripped, joined by ", "; the battle log is dropped.
std::string TakeModelNotices();
