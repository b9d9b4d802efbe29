/*
 * Lays out draws, promotions and worship as fixed-size structs that mirror the messages byte for
 * byte. Each request has an answer with the same name suffix, and the answer's number is the
 * request's plus 13, as 40 and 53 for VIPduihuan. That distance does not hold for the guild or
 * recharge messages, so it cannot serve as a general lookup rule. Requests run InitRequest on
 * construction and the sender then fills in the fields; answers are plain layouts.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Prayer draws, promotions of VIP level, achievement title, military rank and amulet,
// and the worship of another player.

// The draws carry no data from the client: the body is zero bytes.
struct CC2S_QifuLuckyDrawOne
{
    CC2S_QifuLuckyDrawOne() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 38; }

    SPackage m_Header;
    // Brings the request to 20 bytes with the 4-byte header. The length belongs to the format, so
    // the array stays although it holds no data.
    unsigned char m_Reserved4[16];
};
static_assert(sizeof(CC2S_QifuLuckyDrawOne) == 20, "one draw size");

struct CC2S_QifuLuckyDrawTen
{
    CC2S_QifuLuckyDrawTen() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 39; }

    SPackage m_Header;
    // Longer than in the single draw: 4 + 36 gives 40 bytes.
    unsigned char m_Reserved4[36];
};
static_assert(sizeof(CC2S_QifuLuckyDrawTen) == 40, "ten draws size");

// The three promotions share one shape: the tier held now and the current amount.
struct CC2S_VIPduihuan
{
    CC2S_VIPduihuan() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 40; }

    SPackage m_Header;
    unsigned char m_nLevel;
    // Moves the amount from offset 5 to 8, where a 4-byte integer is aligned.
    unsigned char m_Pad5[3];
    unsigned int m_nAmount;
};
static_assert(sizeof(CC2S_VIPduihuan) == 12 && offsetof(CC2S_VIPduihuan, m_nAmount) == 8, "promotion layout");

// Same bytes as CC2S_VIPduihuan. Nothing in the body says which level is promoted, so only the
// type number separates them.
struct CC2S_Achievementduihuan
{
    CC2S_Achievementduihuan() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 41; }

    SPackage m_Header;
    unsigned char m_nLevel;
    unsigned char m_Pad5[3];
    unsigned int m_nAmount;
};
static_assert(sizeof(CC2S_Achievementduihuan) == 12 && offsetof(CC2S_Achievementduihuan, m_nAmount) == 8,
    "promotion layout");

struct CC2S_Militaryduihuan
{
    CC2S_Militaryduihuan() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 42; }

    SPackage m_Header;
    unsigned char m_nLevel;
    unsigned char m_Pad5[3];
    unsigned int m_nAmount;
};
static_assert(
    sizeof(CC2S_Militaryduihuan) == 12 && offsetof(CC2S_Militaryduihuan, m_nAmount) == 8, "promotion layout");

// Departs from the shared promotion shape: a 2-byte player level comes first, which puts the
// amulet level at 6 instead of 4. The amount stays at 8.
struct CC2S_Hufuduihuan
{
    CC2S_Hufuduihuan() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 43; }

    SPackage m_Header;
    unsigned short m_nPlayerLevel;
    unsigned char m_nAmuletLevel;
    unsigned char m_Pad7;
    unsigned int m_nRonglianzhi;
};
static_assert(sizeof(CC2S_Hufuduihuan) == 12 && offsetof(CC2S_Hufuduihuan, m_nAmuletLevel) == 6
        && offsetof(CC2S_Hufuduihuan, m_nRonglianzhi) == 8,
    "amulet layout");

struct CC2S_Chongbai
{
    CC2S_Chongbai() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 44; }

    SPackage m_Header;
    // Four bytes here, while the answer carries the id in eight.
    unsigned int m_nPlayerID;
};
static_assert(sizeof(CC2S_Chongbai) == 8 && offsetof(CC2S_Chongbai, m_nPlayerID) == 4, "worship layout");

// The answer to a single draw. Its one item is a 2-byte id at 4 and a count byte at 6.
struct CS2C_QifuLuckyDrawOne
{
    static constexpr unsigned short GetTypeID() { return 51; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    unsigned char m_nCount;
    unsigned char m_Pad7;
    unsigned int m_nDiamond;
    unsigned char m_nFree;
    // Closes offsets 13 to 15, so the 8-byte time starts at 16 whether the platform aligns such
    // integers to 4 or to 8.
    unsigned char m_Pad13[3];
    unsigned long long m_nLastFreeTime;
    unsigned short m_nDrawItemCount;
    // Rounds 26 up to 32. Without these bytes the size would depend on how the platform aligns
    // 8-byte integers.
    unsigned char m_Pad26[6];
};
static_assert(sizeof(CS2C_QifuLuckyDrawOne) == 32, "one draw answer size");
static_assert(offsetof(CS2C_QifuLuckyDrawOne, m_nDiamond) == 8
        && offsetof(CS2C_QifuLuckyDrawOne, m_nFree) == 12
        && offsetof(CS2C_QifuLuckyDrawOne, m_nLastFreeTime) == 16
        && offsetof(CS2C_QifuLuckyDrawOne, m_nDrawItemCount) == 24,
    "one draw answer layout");

// All ten ids come first and then all ten counts, not ten pairs as a repeated single draw would
// give. The ids fill 4 to 23, the counts 24 to 33, and two padding bytes bring the diamonds to 36.
struct CS2C_QifuLuckyDrawTen
{
    static constexpr unsigned short GetTypeID() { return 52; }

    SPackage m_Header;
    unsigned short m_nTemplateID[10];
    unsigned char m_nCount[10];
    unsigned char m_Pad34[2];
    unsigned int m_nDiamond;
};
static_assert(sizeof(CS2C_QifuLuckyDrawTen) == 40 && offsetof(CS2C_QifuLuckyDrawTen, m_nCount) == 24
        && offsetof(CS2C_QifuLuckyDrawTen, m_nDiamond) == 36,
    "ten draws answer layout");

// Returns a level but no amount. With no 4-byte field after the header, the answer ends at 6
// bytes.
struct CS2C_VIPduihuan
{
    static constexpr unsigned short GetTypeID() { return 53; }

    SPackage m_Header;
    unsigned char m_nLevel;
    unsigned char m_Pad5;
};
static_assert(sizeof(CS2C_VIPduihuan) == 6 && offsetof(CS2C_VIPduihuan, m_nLevel) == 4, "promotion layout");

struct CS2C_Achievementduihuan
{
    static constexpr unsigned short GetTypeID() { return 54; }

    SPackage m_Header;
    unsigned char m_nLevel;
    unsigned char m_Pad5;
};
static_assert(sizeof(CS2C_Achievementduihuan) == 6 && offsetof(CS2C_Achievementduihuan, m_nLevel) == 4,
    "promotion layout");

struct CS2C_Militaryduihuan
{
    static constexpr unsigned short GetTypeID() { return 55; }

    SPackage m_Header;
    unsigned char m_nLevel;
    unsigned char m_Pad5;
};
static_assert(
    sizeof(CS2C_Militaryduihuan) == 6 && offsetof(CS2C_Militaryduihuan, m_nLevel) == 4, "promotion layout");

// Both levels sit at the same offsets as in the request, but the answer stops at 8 and has no
// m_nRonglianzhi.
struct CS2C_Hufuduihuan
{
    static constexpr unsigned short GetTypeID() { return 56; }

    SPackage m_Header;
    unsigned short m_nPlayerLevel;
    unsigned char m_nLevel;
    unsigned char m_Pad7;
};
static_assert(sizeof(CS2C_Hufuduihuan) == 8 && offsetof(CS2C_Hufuduihuan, m_nLevel) == 6, "amulet layout");

struct CS2C_Chongbai
{
    static constexpr unsigned short GetTypeID() { return 57; }

    SPackage m_Header;
    // Holds the place of four bytes so that the id starts at 8.
    unsigned char m_Unread4[4];
    unsigned long long m_nPlayerID;
};
static_assert(sizeof(CS2C_Chongbai) == 16 && offsetof(CS2C_Chongbai, m_nPlayerID) == 8, "worship layout");
