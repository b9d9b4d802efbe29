/*
 * Lays out the records for pet traffic in both directions. Requests zero themselves and write
 * their header through InitRequest, after which the sender fills in the fields; server messages
 * are plain layouts for received bytes. Where a record names a pet, its position comes straight
 * after the header at byte 4, so 0 is what goes out if a sender forgets to set it. The
 * static_asserts hold sizes and offsets to the wire format, and the type ids must agree with the
 * order of the lists in MessageCatalogue.h.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Pets: summon, foster, advance, auras, advance books and release. A pet is addressed
// by its position in the pet inventory.

struct CC2S_ComposeAllPetAdvanceBooks
{
    CC2S_ComposeAllPetAdvanceBooks() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 14; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_ComposeAllPetAdvanceBooks) == 4, "header only");

struct CC2S_SummonPet
{
    CC2S_SummonPet() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 23; }

    SPackage m_Header;
    unsigned short m_nPetPos;
};
static_assert(sizeof(CC2S_SummonPet) == 6 && offsetof(CC2S_SummonPet, m_nPetPos) == 4, "summon layout");

struct CC2S_UnSummonPet
{
    CC2S_UnSummonPet() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 24; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_UnSummonPet) == 4, "header only");

struct CC2S_FosterPet
{
    CC2S_FosterPet() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 25; }

    SPackage m_Header;
    unsigned short m_nPetPos;
    // A single byte at 6, followed by a named pad byte that InitRequest sets to 0, which makes the
    // record 4 + 2 + 1 + 1 = 8 bytes.
    unsigned char m_nKind;
    unsigned char m_Pad7;
};
static_assert(sizeof(CC2S_FosterPet) == 8 && offsetof(CC2S_FosterPet, m_nKind) == 6, "pet foster layout");

// Carries the pet position alone; the kind sent in CC2S_FosterPet is not repeated.
struct CC2S_FosterPetConfirm
{
    CC2S_FosterPetConfirm() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 26; }

    SPackage m_Header;
    unsigned short m_nPetPos;
};
static_assert(sizeof(CC2S_FosterPetConfirm) == 6 && offsetof(CC2S_FosterPetConfirm, m_nPetPos) == 4,
    "pet foster confirmation layout");

struct CC2S_AdvancePet
{
    CC2S_AdvancePet() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 27; }

    SPackage m_Header;
    unsigned short m_nPetPos;
    // Template ids of the advance books in slots 0 to 3, 0 for an empty slot.
    unsigned short m_nBookID[4];
};
// Header 4, position 2 and four book ids of 2 bytes each make 14. All the fields after the header
// are 16-bit, so no padding is needed.
static_assert(
    sizeof(CC2S_AdvancePet) == 14 && offsetof(CC2S_AdvancePet, m_nBookID) == 6, "pet advance layout");

struct CC2S_SelectPetAura
{
    CC2S_SelectPetAura() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 28; }

    SPackage m_Header;
    unsigned short m_nPetPos;
    unsigned short m_nAuraID;
    // Placed after the two 16-bit ids, which keeps them aligned at 4 and 6; the pad byte then
    // rounds the size up to 10.
    unsigned char m_nSlot;
    unsigned char m_Pad9;
};
static_assert(sizeof(CC2S_SelectPetAura) == 10 && offsetof(CC2S_SelectPetAura, m_nAuraID) == 6
        && offsetof(CC2S_SelectPetAura, m_nSlot) == 8,
    "pet aura layout");

struct CC2S_PetSendFangSheng
{
    CC2S_PetSendFangSheng() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 37; }

    SPackage m_Header;
    // The pet position, zero-extended.
    unsigned int m_nPetPos;
};
// The position is 32 bits wide here, against 16 in the other pet records, so the size is 8 where
// CC2S_SummonPet has 6. Narrowing the field to match them would change the wire format.
static_assert(sizeof(CC2S_PetSendFangSheng) == 8 && offsetof(CC2S_PetSendFangSheng, m_nPetPos) == 4,
    "pet release layout");

struct CS2C_SummonPet
{
    static constexpr unsigned short GetTypeID() { return 36; }

    SPackage m_Header;
    unsigned short m_nPetPos;
};
static_assert(sizeof(CS2C_SummonPet) == 6 && offsetof(CS2C_SummonPet, m_nPetPos) == 4, "summon layout");

// Holds no pet position, so the record itself does not tell which pet it concerns.
struct CS2C_UnSummonPet
{
    static constexpr unsigned short GetTypeID() { return 37; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_UnSummonPet) == 4, "no field is read");

struct CS2C_FosterPet
{
    static constexpr unsigned short GetTypeID() { return 38; }

    SPackage m_Header;
    unsigned short m_nPetPos;
    unsigned char m_nKind;
    unsigned char m_Pad7;
    // Starts at 8 without extra padding, as the kind and its pad byte fill 6 and 7. Up to here the
    // layout equals that of CC2S_FosterPet; the seed makes it 12 bytes instead of 8.
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_FosterPet) == 12 && offsetof(CS2C_FosterPet, m_nKind) == 6
        && offsetof(CS2C_FosterPet, m_nSeed) == 8,
    "pet foster layout");

struct CS2C_FosterPetConfirm
{
    static constexpr unsigned short GetTypeID() { return 39; }

    SPackage m_Header;
    unsigned short m_nPetPos;
};
static_assert(sizeof(CS2C_FosterPetConfirm) == 6 && offsetof(CS2C_FosterPetConfirm, m_nPetPos) == 4,
    "pet foster confirmation layout");

// Has the same layout as CC2S_AdvancePet, book ids included, but its own type id: 40 here, 27 for
// the request.
struct CS2C_AdvancePet
{
    static constexpr unsigned short GetTypeID() { return 40; }

    SPackage m_Header;
    unsigned short m_nPetPos;
    unsigned short m_nBookID[4];
};
static_assert(
    sizeof(CS2C_AdvancePet) == 14 && offsetof(CS2C_AdvancePet, m_nBookID) == 6, "pet advance layout");

// Position, aura and slot lie at 4, 6 and 8 as in CC2S_SelectPetAura, so a layout change in one
// must be weighed against the other.
struct CS2C_SelectPetAura
{
    static constexpr unsigned short GetTypeID() { return 41; }

    SPackage m_Header;
    unsigned short m_nPetPos;
    unsigned short m_nAuraID;
    unsigned char m_nSlot;
    unsigned char m_Pad9;
};
static_assert(sizeof(CS2C_SelectPetAura) == 10 && offsetof(CS2C_SelectPetAura, m_nAuraID) == 6
        && offsetof(CS2C_SelectPetAura, m_nSlot) == 8,
    "pet aura layout");

// Only the header is described: unlike the request, the record has no field for the pet's
// position.
struct CS2C_PetSendFangSheng
{
    static constexpr unsigned short GetTypeID() { return 50; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_PetSendFangSheng) == 4, "no field is read");
