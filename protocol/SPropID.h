#pragma once

#include <cstddef>

// The 6-byte address of one item inside requests and answers.
// - place 0 is a bag: m_nIndex is the inventory id (0 goods, 1 equipment, 2 pets) and
//   m_nPos the position in it;
// - any other place is worn: m_nIndex is the equipment slot 0 to 9 (item type minus 4)
//   and m_nPos the position of the wearing pet in the pet inventory, or a position that
//   names no pet for the player's own equipment.
// Both bytes of padding go out as 0; resolving an address is the player model's work.
struct SPropID
{
    unsigned char m_nPlace;
    unsigned char m_Pad1;
    unsigned char m_nIndex;
    unsigned char m_Pad3;
    unsigned short m_nPos;
};

static_assert(sizeof(SPropID) == 6 && alignof(SPropID) == 2, "six bytes, aligned to 2");
static_assert(offsetof(SPropID, m_nIndex) == 2 && offsetof(SPropID, m_nPos) == 4, "item address layout");
