#pragma once
// The argument of the item events: which item changed, how, and why.
#include <cstdint>

class CProp;

enum EPropChangeKind
{
    PROP_CHANGE_PLACED = 0, // a new item lies in a bag
    PROP_CHANGE_CHANGED = 1, // count, level, gems, attributes, or a pet's equipment
    PROP_CHANGE_REMOVED = 2,
    PROP_CHANGE_PUT_ON = 3, // also a pet summoned
    PROP_CHANGE_TAKEN_OFF = 4 // also a pet unsummoned
};

enum EPropChangeSource
{
    PROP_SOURCE_OTHER = 0,
    PROP_SOURCE_PICKED_UP = 1,
    PROP_SOURCE_DESTROYED = 2,
    PROP_SOURCE_CONSUMED = 3
};

struct SPropChangeEvent
{
    CProp* m_pProp = nullptr;
    uint32_t m_nKind = 0;
    uint32_t m_nSource = 0;
    // For putting on and taking off: the wearing pet's position, 0xffff the player.
    uint16_t m_nPosition = 0;
};
