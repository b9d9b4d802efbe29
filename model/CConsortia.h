#pragma once
// The player's guild. Only the holder the player keeps so far: its data comes
// with its own model.
#include "CommonFile/ReferenceObject.h"

class CConsortia : public CReferenceObject
{
};
