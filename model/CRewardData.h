#pragma once
// The player's mails and received welfare rewards. Only the holder the player keeps so far: its data and readers come
// with its own model.
#include "CommonFile/ReferenceObject.h"

class IBufReader;

class CRewardData : public CReferenceObject
{
public:
    CRewardData() = default;
    explicit CRewardData(IBufReader& reader) { Read(reader); }

    // Reads the model's section of the player data block.
    void Read(IBufReader&) { }
};
