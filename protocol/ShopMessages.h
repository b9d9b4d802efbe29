/*
 * Defines the layouts of the purchase and refresh messages of the two shops. Requests (CC2S) zero
 * themselves on construction, and the caller then fills in goods, prices and counts. Answers
 * (CS2C) hold a short fixed part with a result byte, and their size is the offset at which the
 * shop block begins. The fields of similar messages differ in order, width and offset, so one
 * record cannot stand in for another; the assertions pin the offsets that matter.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// The random store and the arena shop. Every answer carries the shop block as its tail.

struct CC2S_RefreshOfflinePvPShop
{
    // Clears the padding as well, so no stray memory goes out with the request.
    CC2S_RefreshOfflinePvPShop() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 49; }

    SPackage m_Header;
    // Reputation the refresh costs; 0 asks for the current goods without a refresh.
    unsigned int m_nPrice;
    // Always 1.
    unsigned short m_nFlag;
    // The fields end at 4 + 4 + 2 = 10; the u32 price makes the record 4-aligned, hence 12.
    unsigned char m_Pad10[2];
};
static_assert(sizeof(CC2S_RefreshOfflinePvPShop) == 12 && offsetof(CC2S_RefreshOfflinePvPShop, m_nFlag) == 8,
    "arena shop refresh layout");

struct CC2S_OfflinePvPShopBuySingle
{
    CC2S_OfflinePvPShopBuySingle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 50; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    // The u16 id ends at 6, and the u32 price needs a multiple of 4, so it starts at 8.
    unsigned char m_Pad6[2];
    unsigned int m_nPrice;
};
static_assert(
    sizeof(CC2S_OfflinePvPShopBuySingle) == 12 && offsetof(CC2S_OfflinePvPShopBuySingle, m_nPrice) == 8,
    "arena shop purchase layout");

struct CC2S_RefreshShop
{
    CC2S_RefreshShop() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 55; }

    SPackage m_Header;
    // Diamonds the refresh costs: 0 for the automatic request.
    unsigned int m_nPrice;
    // Always 1.
    unsigned char m_nFlag;
    // The flag ends at 9 and the u64 time needs a multiple of 8, so seven bytes carry it to 16.
    unsigned char m_Pad9[7];
    unsigned long long m_nClientTime;
};
// The u64 also makes the record 8-aligned: 16 + 8 = 24 needs no padding at the end.
static_assert(sizeof(CC2S_RefreshShop) == 24 && offsetof(CC2S_RefreshShop, m_nFlag) == 8
        && offsetof(CC2S_RefreshShop, m_nClientTime) == 16,
    "store refresh layout");

struct CC2S_StoreBuyAll
{
    CC2S_StoreBuyAll() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 86; }

    SPackage m_Header;
    // Money comes before diamonds here (offsets 4 and 8), while the single purchase has diamonds
    // first (8 and 12).
    unsigned int m_nMoney;
    unsigned int m_nDiamond;
    // The tab: 0 items, 1 equipment.
    unsigned char m_nPage;
    // Rounds 13 bytes up to 16, a multiple of 4.
    unsigned char m_Pad13[3];
};
static_assert(sizeof(CC2S_StoreBuyAll) == 16 && offsetof(CC2S_StoreBuyAll, m_nDiamond) == 8
        && offsetof(CC2S_StoreBuyAll, m_nPage) == 12,
    "buy-all layout");

struct CC2S_StoreBuySingleproduct
{
    CC2S_StoreBuySingleproduct() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 87; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    unsigned char m_Pad6[2];
    // Both prices are u32, so swapping the two fields would still compile; the assertions on their
    // offsets catch it.
    unsigned int m_nDiamond;
    unsigned int m_nMoney;
    // 0 item, 1 equipment.
    unsigned int m_nKind;
};
static_assert(sizeof(CC2S_StoreBuySingleproduct) == 20
        && offsetof(CC2S_StoreBuySingleproduct, m_nDiamond) == 8
        && offsetof(CC2S_StoreBuySingleproduct, m_nMoney) == 12
        && offsetof(CC2S_StoreBuySingleproduct, m_nKind) == 16,
    "single purchase layout");

struct CC2S_StoreBuyCailiao
{
    CC2S_StoreBuyCailiao() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 88; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    unsigned char m_Pad6[2];
    unsigned int m_nDiamond;
    // The u16 limits one purchase to 65,535 pieces.
    unsigned short m_nCount;
    unsigned char m_Pad14[2];
};
static_assert(sizeof(CC2S_StoreBuyCailiao) == 16 && offsetof(CC2S_StoreBuyCailiao, m_nDiamond) == 8
        && offsetof(CC2S_StoreBuyCailiao, m_nCount) == 12,
    "material purchase layout");

// Tail from 12: the store block.
struct CS2C_RefreshShop
{
    static constexpr unsigned short GetTypeID() { return 58; }

    SPackage m_Header;
    // Skipped by the client, but needed to hold m_nOk at offset 8.
    unsigned char m_Unread4[4];
    unsigned char m_nOk;
    unsigned char m_Pad9[3];
};
static_assert(
    sizeof(CS2C_RefreshShop) == 12 && offsetof(CS2C_RefreshShop, m_nOk) == 8, "store refresh layout");

// Tail from 16: the arena shop block.
struct CS2C_RefreshOfflinePvPShop
{
    static constexpr unsigned short GetTypeID() { return 63; }

    SPackage m_Header;
    unsigned int m_nReputation;
    // Puts the result byte at 10, unlike the arena purchase answer, where it follows the
    // reputation directly at 8.
    unsigned char m_Unread8[2];
    unsigned char m_nOk;
    // Bytes 11 to 15. Alignment alone would end the record at 12; the full five bytes are needed
    // because the shop block starts at 16.
    unsigned char m_Pad11[5];
};
static_assert(sizeof(CS2C_RefreshOfflinePvPShop) == 16 && offsetof(CS2C_RefreshOfflinePvPShop, m_nOk) == 10,
    "arena shop refresh layout");

// Tail from 12: the arena shop block.
struct CS2C_OfflinePvPShopBuySingle
{
    static constexpr unsigned short GetTypeID() { return 64; }

    SPackage m_Header;
    // At offset 4 in both arena answers, though the result byte and the start of the tail differ
    // between them.
    unsigned int m_nReputation;
    unsigned char m_nOk;
    unsigned char m_Pad9[3];
};
static_assert(
    sizeof(CS2C_OfflinePvPShopBuySingle) == 12 && offsetof(CS2C_OfflinePvPShopBuySingle, m_nOk) == 8,
    "arena shop purchase layout");

// Tail from 20: the store block.
struct CS2C_StoreBuyAll
{
    static constexpr unsigned short GetTypeID() { return 81; }

    SPackage m_Header;
    // Eight bytes from offset 4 bring the result byte to 12.
    unsigned char m_Unread4[8];
    unsigned char m_nOk;
    unsigned char m_Pad13[3];
    unsigned char m_nPage;
    // Bytes 17 to 19, so that the store block is found at 20.
    unsigned char m_Pad17[3];
};
static_assert(sizeof(CS2C_StoreBuyAll) == 20 && offsetof(CS2C_StoreBuyAll, m_nOk) == 12
        && offsetof(CS2C_StoreBuyAll, m_nPage) == 16,
    "buy-all layout");

// Tail from 24: the store block.
struct CS2C_StoreBuySingleproduct
{
    static constexpr unsigned short GetTypeID() { return 82; }

    SPackage m_Header;
    unsigned char m_Unread4[12];
    // A u32 here but a single byte in CS2C_StoreBuyAll, and it comes before the result byte
    // instead of after it.
    unsigned int m_nPage;
    unsigned char m_nOk;
    unsigned char m_Pad21[3];
};
static_assert(sizeof(CS2C_StoreBuySingleproduct) == 24 && offsetof(CS2C_StoreBuySingleproduct, m_nPage) == 16
        && offsetof(CS2C_StoreBuySingleproduct, m_nOk) == 20,
    "single purchase layout");

// Tail from 20: the store block.
struct CS2C_StoreBuyCailiao
{
    static constexpr unsigned short GetTypeID() { return 83; }

    SPackage m_Header;
    // Ten bytes from offset 4 put the result byte at 14.
    unsigned char m_Unread4[10];
    unsigned char m_nOk;
    // Bytes 15 to 19. This record has only 2-byte alignment, so without the full array it would
    // end at 16, four bytes before the store block.
    unsigned char m_Pad15[5];
};
static_assert(sizeof(CS2C_StoreBuyCailiao) == 20 && offsetof(CS2C_StoreBuyCailiao, m_nOk) == 14,
    "material purchase layout");
