/*
 * Lays out the records for item traffic as they cross the wire, each starting with the 4-byte
 * SPackage header. The CC2S_ requests fill their own header through InitRequest on construction,
 * so a sender creates one and then sets the fields it needs. The CS2C_ messages have no
 * constructor, since their bytes come from the received package. Type ids are counted separately
 * for each direction, so a request and the message of the same name differ: CC2S_Compose is 12,
 * CS2C_Compose is 26. A static_assert after each record holds its size, and the offsets it lists,
 * to the wire format.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Picking up, removing, equipping, selling, composing and opening items.

struct CC2S_BatchSellProp
{
    // Zeroes the whole record before writing the header, so set m_nQuality after construction. The
    // header length becomes 6 - 2 = 4, because it leaves out two bytes of the package.
    CC2S_BatchSellProp() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 9; }

    SPackage m_Header;
    unsigned char m_nQuality;
    unsigned char m_Pad5;
};
// A field added, widened or moved stops the build here instead of silently changing the bytes
// sent.
static_assert(
    sizeof(CC2S_BatchSellProp) == 6 && offsetof(CC2S_BatchSellProp, m_nQuality) == 4, "batch sell layout");

struct CC2S_Equip
{
    CC2S_Equip() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 10; }

    SPackage m_Header;
    unsigned short m_nPos;
    // Position of the wearing pet in the pet inventory, 0xFFFF for the player.
    unsigned short m_nOwner;
};
static_assert(
    sizeof(CC2S_Equip) == 8 && offsetof(CC2S_Equip, m_nPos) == 4 && offsetof(CC2S_Equip, m_nOwner) == 6,
    "equip layout");

struct CC2S_Compose
{
    CC2S_Compose() { InitRequest(*this); }
    // No request takes id 11: CC2S_Equip is 10 and this record, next in the catalogue, is 12.
    static constexpr unsigned short GetTypeID() { return 12; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    unsigned short m_nCount;
};
static_assert(sizeof(CC2S_Compose) == 8 && offsetof(CC2S_Compose, m_nTemplateID) == 4
        && offsetof(CC2S_Compose, m_nCount) == 6,
    "compose layout");

struct CC2S_ComposeArtifact
{
    CC2S_ComposeArtifact() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 13; }

    SPackage m_Header;
    unsigned short m_nPos;
};
static_assert(sizeof(CC2S_ComposeArtifact) == 6 && offsetof(CC2S_ComposeArtifact, m_nPos) == 4,
    "artifact compose layout");

struct CC2S_ExtendEquipmentInventory
{
    CC2S_ExtendEquipmentInventory() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 15; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_ExtendEquipmentInventory) == 4, "header only");

struct CC2S_OpenGiftBox
{
    CC2S_OpenGiftBox() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 35; }

    SPackage m_Header;
    unsigned short m_nPos;
};
static_assert(sizeof(CC2S_OpenGiftBox) == 6 && offsetof(CC2S_OpenGiftBox, m_nPos) == 4, "gift box layout");

// Tail from 4: the whole body is one item record.
struct CS2C_AddProp
{
    static constexpr unsigned short GetTypeID() { return 20; }

    SPackage m_Header;
};
// GetMessageTail starts reading at sizeof(T), so a field added to this record would move the start
// of the item record away from byte 4.
static_assert(sizeof(CS2C_AddProp) == 4, "the item record starts after the header");

struct CS2C_RemoveProp
{
    static constexpr unsigned short GetTypeID() { return 21; }

    SPackage m_Header;
    unsigned char m_nInventory;
    unsigned char m_Pad5;
    unsigned short m_nPos;
};
static_assert(sizeof(CS2C_RemoveProp) == 8 && offsetof(CS2C_RemoveProp, m_nInventory) == 4
        && offsetof(CS2C_RemoveProp, m_nPos) == 6,
    "remove layout");

// Names the item by template id and count, where CS2C_RemoveProp names one position in an
// inventory.
struct CS2C_ConsumeProp
{
    static constexpr unsigned short GetTypeID() { return 22; }

    SPackage m_Header;
    unsigned char m_nInventory;
    // Fills byte 5 so that m_nTemplateID starts at 6 and the 32-bit m_nCount at 8, both on their
    // natural alignment.
    unsigned char m_Pad5;
    unsigned short m_nTemplateID;
    unsigned int m_nCount;
};
static_assert(sizeof(CS2C_ConsumeProp) == 12 && offsetof(CS2C_ConsumeProp, m_nTemplateID) == 6
        && offsetof(CS2C_ConsumeProp, m_nCount) == 8,
    "consume layout");

struct CS2C_Equip
{
    static constexpr unsigned short GetTypeID() { return 23; }

    SPackage m_Header;
    unsigned short m_nPos;
    unsigned short m_nPetPos;
};
static_assert(
    sizeof(CS2C_Equip) == 8 && offsetof(CS2C_Equip, m_nPos) == 4 && offsetof(CS2C_Equip, m_nPetPos) == 6,
    "equip layout");

struct CS2C_UnEquip
{
    static constexpr unsigned short GetTypeID() { return 24; }

    SPackage m_Header;
    unsigned char m_nSlot;
    unsigned char m_Pad5;
    unsigned short m_nPetPos;
};
static_assert(sizeof(CS2C_UnEquip) == 8 && offsetof(CS2C_UnEquip, m_nSlot) == 4
        && offsetof(CS2C_UnEquip, m_nPetPos) == 6,
    "unequip layout");

struct CS2C_AnswerBatchSellProp
{
    static constexpr unsigned short GetTypeID() { return 25; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_AnswerBatchSellProp) == 4, "no field is read");

struct CS2C_Compose
{
    static constexpr unsigned short GetTypeID() { return 26; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    unsigned short m_nCount;
    // Follows two 16-bit fields, 4 + 2 + 2 = 8, so it is aligned without any padding.
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_Compose) == 12 && offsetof(CS2C_Compose, m_nCount) == 6
        && offsetof(CS2C_Compose, m_nSeed) == 8,
    "compose layout");

struct CS2C_ComposeArtifact
{
    static constexpr unsigned short GetTypeID() { return 27; }

    SPackage m_Header;
    unsigned short m_nPos;
    // With a single 16-bit field before the seed, bytes 6 and 7 must be filled to bring m_nSeed to
    // 8, the offset it also has in CS2C_Compose.
    unsigned char m_Pad6[2];
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_ComposeArtifact) == 12 && offsetof(CS2C_ComposeArtifact, m_nPos) == 4
        && offsetof(CS2C_ComposeArtifact, m_nSeed) == 8,
    "artifact compose layout");

struct CS2C_ExtendEquipmentInventory
{
    static constexpr unsigned short GetTypeID() { return 28; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_ExtendEquipmentInventory) == 4, "no field is read");

struct CS2C_OpenGiftBox
{
    static constexpr unsigned short GetTypeID() { return 48; }

    SPackage m_Header;
    // Comes before the position here, at 4, while both compose messages keep their seed at 8; code
    // that reads one cannot assume the offset of the other.
    unsigned int m_nSeed;
    unsigned short m_nPos;
    // Rounds the record up to a multiple of the seed's 4-byte alignment: 4 + 4 + 2 + 2 = 12.
    unsigned char m_Pad10[2];
};
static_assert(sizeof(CS2C_OpenGiftBox) == 12 && offsetof(CS2C_OpenGiftBox, m_nSeed) == 4
        && offsetof(CS2C_OpenGiftBox, m_nPos) == 8,
    "gift box layout");
