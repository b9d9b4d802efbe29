#pragma once
// The arena reputation shop. Only the holder the player keeps so far: its data and readers come
// with its own model.
#include "CommonFile/ReferenceObject.h"

class IBufReader;

class COfflinePvPShop : public CReferenceObject
{
public:
    explicit COfflinePvPShop(IBufReader& reader) { Read(reader); }

    // Reads the model's section of the player data block.
    void Read(IBufReader&) { }
};
