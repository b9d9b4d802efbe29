#pragma once
// The random store. Only the holder the player keeps so far: its offers and
// readers come with its own model.
#include "CommonFile/ReferenceObject.h"
#include "model/PlayerTimesLimit.h"

class IBufReader;

class CStore : public CReferenceObject
{
public:
    CStore(IBufReader& reader, const PlayerTimesLimit& limit) { Read(reader, limit); }

    // Reads the store's lists of the player data block, with the exchange limit.
    void Read(IBufReader&, const PlayerTimesLimit& limit) { m_Limit = limit; }

private:
    PlayerTimesLimit m_Limit {};
};
