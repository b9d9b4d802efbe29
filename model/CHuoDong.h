#pragma once
// The time-limited activities. Only the holder the player keeps so far: its data and readers come
// with its own model.
#include "CommonFile/ReferenceObject.h"

#include <cstdint>

class IBufReader;

class CHuoDong : public CReferenceObject
{
public:
    explicit CHuoDong(IBufReader& reader) { Read(reader); }

    // Reads the model's section of the player data block.
    void Read(IBufReader&) { }

    // When the activity data was made (ms since the epoch); the open-server
    // welfare counts its days from it.
    uint64_t GetCreateTime() const { return m_nCreateTime; }

private:
    uint64_t m_nCreateTime = 0;
};
