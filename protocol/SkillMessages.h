#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// The active skills of the player's skill pages and of a pet.

struct CC2S_SelectSkill
{
    CC2S_SelectSkill() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 36; }

    SPackage m_Header;
    // A pet position, or -1 (0xFFFF) for the player.
    short m_nOwner;
    // The player's skill page 0 to 2; meaningless for a pet.
    unsigned char m_nPage;
    // Per slot the skill's position in the owner's skill list, 255 for an empty slot.
    unsigned char m_nSkill[4];
    unsigned char m_Pad11;
};
static_assert(sizeof(CC2S_SelectSkill) == 12 && offsetof(CC2S_SelectSkill, m_nPage) == 6
        && offsetof(CC2S_SelectSkill, m_nSkill) == 7,
    "skill selection layout");

struct CS2C_SelectSkill
{
    static constexpr unsigned short GetTypeID() { return 49; }

    SPackage m_Header;
    // 0xFFFF the player, otherwise a pet position.
    unsigned short m_nOwner;
    unsigned char m_nPage;
    unsigned char m_nSkill[4];
    unsigned char m_Pad11;
};
static_assert(sizeof(CS2C_SelectSkill) == 12 && offsetof(CS2C_SelectSkill, m_nPage) == 6
        && offsetof(CS2C_SelectSkill, m_nSkill) == 7,
    "skill selection layout");
