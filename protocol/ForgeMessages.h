/*
 * Describes the equipment operations as fixed byte layouts, requests first and then their answers
 * in the same order. Most messages name an item by SPropID, which takes 6 bytes from offset 4, so
 * the next field usually starts at 10. An answer's number is its request's plus 13, as 16 and 29
 * for Strengthen. Because the ranges overlap, 29 to 34 are used in both directions for different
 * operations, and a handler must know the direction first. The static_asserts tie sizes and
 * offsets to the wire format at compile time.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"
#include "protocol/SPropID.h"

#include <cstddef>

// Equipment operations: strengthen, append, foster, advance, inherit, decompose, the
// cloak, gems and sockets, artifacts and the attribute re-roll.

struct CC2S_Strengthen
{
    // The fields have no initialisers of their own, so InitRequest must run before the sender
    // fills them in.
    CC2S_Strengthen() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 16; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nProtect;
    unsigned char m_Pad11;
};
static_assert(sizeof(CC2S_Strengthen) == 12 && offsetof(CC2S_Strengthen, m_PropID) == 4
        && offsetof(CC2S_Strengthen, m_nProtect) == 10,
    "strengthen layout");

// Byte for byte the same as CC2S_Strengthen, so the type number alone selects the operation.
struct CC2S_Append
{
    CC2S_Append() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 17; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nProtect;
    unsigned char m_Pad11;
};
static_assert(sizeof(CC2S_Append) == 12 && offsetof(CC2S_Append, m_PropID) == 4
        && offsetof(CC2S_Append, m_nProtect) == 10,
    "append layout");

// Has no protect byte, so it ends right after the item id at 10 bytes.
struct CC2S_Foster
{
    CC2S_Foster() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 18; }

    SPackage m_Header;
    SPropID m_PropID;
};
static_assert(sizeof(CC2S_Foster) == 10 && offsetof(CC2S_Foster, m_PropID) == 4, "foster layout");

// Names its four items by inventory position, where the neighbouring operations send an SPropID.
struct CC2S_Advance
{
    CC2S_Advance() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 19; }

    SPackage m_Header;
    // Positions in the equipment inventory, slots 0 to 3.
    unsigned short m_nPos[4];
};
static_assert(sizeof(CC2S_Advance) == 12 && offsetof(CC2S_Advance, m_nPos) == 4, "advance layout");

// Target first, source second; both are SPropID, so the compiler cannot notice a swap. In the
// flags, kind 0 gives 1 and kind 2 gives 4, which leaves room in the byte for kinds 0 to 7.
struct CC2S_Inherit
{
    CC2S_Inherit() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 20; }

    SPackage m_Header;
    SPropID m_TargetID;
    SPropID m_SourceID;
    // 1 << kind.
    unsigned char m_nFlags;
    unsigned char m_Pad17;
};
static_assert(sizeof(CC2S_Inherit) == 18 && offsetof(CC2S_Inherit, m_TargetID) == 4
        && offsetof(CC2S_Inherit, m_SourceID) == 10 && offsetof(CC2S_Inherit, m_nFlags) == 16,
    "inherit layout");

struct CC2S_Decompose
{
    CC2S_Decompose() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 21; }

    SPackage m_Header;
    // Packed from the first entry; entries after the last chosen item stay zero.
    SPropID m_PropIDs[6];
};
// Six ids of 6 bytes after the 4-byte header make 40. The length is fixed, however few items are
// chosen.
static_assert(sizeof(CC2S_Decompose) == 40 && offsetof(CC2S_Decompose, m_PropIDs) == 4, "decompose layout");

// Carries no item id; the type number is the whole request.
struct CC2S_StrengthenCloak
{
    CC2S_StrengthenCloak() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 22; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_StrengthenCloak) == 4, "header only");

struct CC2S_SelectGem
{
    CC2S_SelectGem() { InitRequest(*this); }
    // 29 is also the number of CS2C_Strengthen, which travels the other way.
    static constexpr unsigned short GetTypeID() { return 29; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned short m_nGemID;
    unsigned char m_nHole;
    unsigned char m_Pad13;
};
static_assert(sizeof(CC2S_SelectGem) == 14 && offsetof(CC2S_SelectGem, m_nGemID) == 10
        && offsetof(CC2S_SelectGem, m_nHole) == 12,
    "gem inlay layout");

// Names the item but no gem and no socket, unlike the inlay request.
struct CC2S_TakeOffGem
{
    CC2S_TakeOffGem() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 30; }

    SPackage m_Header;
    SPropID m_PropID;
};
static_assert(
    sizeof(CC2S_TakeOffGem) == 10 && offsetof(CC2S_TakeOffGem, m_PropID) == 4, "gem removal layout");

// Same shape as CC2S_Strengthen, but the byte at 10 is a socket here and the protect choice there.
struct CC2S_OpenHole
{
    CC2S_OpenHole() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 31; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nHole;
    unsigned char m_Pad11;
};
static_assert(sizeof(CC2S_OpenHole) == 12 && offsetof(CC2S_OpenHole, m_nHole) == 10, "socket layout");

struct CC2S_ArtifactDevour
{
    // Zero is a real position, so an unused material entry must be written as 0xFFFF and cannot be
    // left at zero.
    CC2S_ArtifactDevour() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 32; }

    SPackage m_Header;
    SPropID m_PropID;
    // Material positions in the equipment inventory, 0xFFFF for an empty slot.
    unsigned short m_nPos[4];
};
// 4 + 6 + 8 makes 18. No padding is needed because no field is wider than two bytes.
static_assert(
    sizeof(CC2S_ArtifactDevour) == 18 && offsetof(CC2S_ArtifactDevour, m_nPos) == 10, "devour layout");

struct CC2S_ArtifactFuse
{
    CC2S_ArtifactFuse() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 33; }

    SPackage m_Header;
    SPropID m_PropID;
    // A single material position, where the devour request has four.
    unsigned short m_nPos;
};
static_assert(sizeof(CC2S_ArtifactFuse) == 12 && offsetof(CC2S_ArtifactFuse, m_nPos) == 10, "fuse layout");

struct CC2S_AttributeChange
{
    CC2S_AttributeChange() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 34; }

    SPackage m_Header;
    SPropID m_PropID;
    // Four separate bytes, not four bits of one.
    unsigned char m_nLock[4];
    // Closes offsets 14 and 15 so that the 4-byte payment type starts at 16.
    unsigned char m_Pad14[2];
    // 1 money, 2 diamonds.
    unsigned int m_nPayType;
};
static_assert(sizeof(CC2S_AttributeChange) == 20 && offsetof(CC2S_AttributeChange, m_nLock) == 10
        && offsetof(CC2S_AttributeChange, m_nPayType) == 16,
    "attribute change layout");

// Repeats the item id and protect byte at their request offsets. The success byte takes offset 11,
// which is padding in the request.
struct CS2C_Strengthen
{
    static constexpr unsigned short GetTypeID() { return 29; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nProtect;
    unsigned char m_nSuccess;
};
static_assert(sizeof(CS2C_Strengthen) == 12 && offsetof(CS2C_Strengthen, m_nProtect) == 10
        && offsetof(CS2C_Strengthen, m_nSuccess) == 11,
    "strengthen layout");

struct CS2C_Append
{
    static constexpr unsigned short GetTypeID() { return 30; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nProtect;
    unsigned char m_nSuccess;
};
static_assert(sizeof(CS2C_Append) == 12 && offsetof(CS2C_Append, m_nProtect) == 10
        && offsetof(CS2C_Append, m_nSuccess) == 11,
    "append layout");

// Longer than the request, which ends at 10: two padding bytes and a 4-byte seed bring it to 16.
struct CS2C_Foster
{
    static constexpr unsigned short GetTypeID() { return 31; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_Pad10[2];
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_Foster) == 16 && offsetof(CS2C_Foster, m_nSeed) == 12, "foster layout");

// The positions sit where the request has them. They end at 12, already a multiple of four, so the
// seed follows without padding.
struct CS2C_Advance
{
    static constexpr unsigned short GetTypeID() { return 32; }

    SPackage m_Header;
    unsigned short m_nPos[4];
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_Advance) == 16 && offsetof(CS2C_Advance, m_nPos) == 4
        && offsetof(CS2C_Advance, m_nSeed) == 12,
    "advance layout");

// Repeats both ids and the flags at the request's offsets, but has no success byte as Strengthen
// and Append do.
struct CS2C_Inherit
{
    static constexpr unsigned short GetTypeID() { return 33; }

    SPackage m_Header;
    SPropID m_TargetID;
    SPropID m_SourceID;
    unsigned char m_nFlags;
    unsigned char m_Pad17;
};
static_assert(sizeof(CS2C_Inherit) == 18 && offsetof(CS2C_Inherit, m_SourceID) == 10
        && offsetof(CS2C_Inherit, m_nFlags) == 16,
    "inherit layout");

// Holds one item id although the request can list six. The layout equals CS2C_Foster, so only the
// number tells them apart.
struct CS2C_Decompose
{
    static constexpr unsigned short GetTypeID() { return 34; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_Pad10[2];
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_Decompose) == 16 && offsetof(CS2C_Decompose, m_nSeed) == 12, "decompose layout");

// The arrival of this message is all it says; it has neither a result nor a level.
struct CS2C_StrengthenCloak
{
    static constexpr unsigned short GetTypeID() { return 35; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_StrengthenCloak) == 4, "no field is read");

// Repeats the item, gem and socket of the request at the same offsets.
struct CS2C_SelectGem
{
    static constexpr unsigned short GetTypeID() { return 42; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned short m_nGemID;
    unsigned char m_nHole;
    unsigned char m_Pad13;
};
static_assert(sizeof(CS2C_SelectGem) == 14 && offsetof(CS2C_SelectGem, m_nGemID) == 10
        && offsetof(CS2C_SelectGem, m_nHole) == 12,
    "gem inlay layout");

struct CS2C_TakeOffGem
{
    static constexpr unsigned short GetTypeID() { return 43; }

    SPackage m_Header;
    SPropID m_PropID;
};
static_assert(
    sizeof(CS2C_TakeOffGem) == 10 && offsetof(CS2C_TakeOffGem, m_PropID) == 4, "gem removal layout");

// Names item and socket again, so the answer can be applied without the request at hand.
struct CS2C_OpenHole
{
    static constexpr unsigned short GetTypeID() { return 44; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nHole;
    unsigned char m_Pad11;
};
static_assert(sizeof(CS2C_OpenHole) == 12 && offsetof(CS2C_OpenHole, m_nHole) == 10, "socket layout");

// Lists the four material positions again after the item id, at the request's offsets.
struct CS2C_ArtifactDevour
{
    static constexpr unsigned short GetTypeID() { return 45; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned short m_nPos[4];
};
static_assert(
    sizeof(CS2C_ArtifactDevour) == 18 && offsetof(CS2C_ArtifactDevour, m_nPos) == 10, "devour layout");

// Same layout as the request, with one material position at 10.
struct CS2C_ArtifactFuse
{
    static constexpr unsigned short GetTypeID() { return 46; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned short m_nPos;
};
static_assert(sizeof(CS2C_ArtifactFuse) == 12 && offsetof(CS2C_ArtifactFuse, m_nPos) == 10, "fuse layout");

struct CS2C_AttributeChange
{
    static constexpr unsigned short GetTypeID() { return 47; }

    SPackage m_Header;
    SPropID m_PropID;
    unsigned char m_nLock[4];
    unsigned char m_Pad14[2];
    // Signed here but unsigned in the request. The values 1 and 2 are equal in both, but comparing
    // the two fields directly mixes signs.
    int m_nPayType;
};
static_assert(sizeof(CS2C_AttributeChange) == 20 && offsetof(CS2C_AttributeChange, m_nLock) == 10
        && offsetof(CS2C_AttributeChange, m_nPayType) == 16,
    "attribute change layout");
