/*
 * Defines the fixed part of each message as a plain struct laid out as on the wire. Every record
 * starts with the 4-byte SPackage and gives its type id; the CC2S_ requests pass themselves to
 * InitRequest on construction, while the CS2C_ messages have no constructor. The static_asserts
 * stop the build when a change moves a size or offset they name. Variable data, where there is
 * any, follows the struct and is no member of it.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SOfflinePvPRecord.h"
#include "protocol/SPackage.h"

#include <cstddef>

// The arena, the daily battles and the sky tower.

struct CC2S_StartOfflinePvP
{
    // With a constructor of its own, the record is not zeroed by empty braces either: what the
    // fields hold before the sender sets them is up to InitRequest.
    CC2S_StartOfflinePvP() { InitRequest(*this); }
    // Static, so it takes no room in the record and can be asked without an object.
    static constexpr unsigned short GetTypeID() { return 45; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    // 0 from every sender.
    unsigned char m_nFlag;
    // Spells out the bytes that the alignment of m_nPlayerID would add anyway: 4 + 4 + 1 + 3 = 12.
    unsigned char m_Pad9[3];
};
static_assert(sizeof(CC2S_StartOfflinePvP) == 12 && offsetof(CC2S_StartOfflinePvP, m_nFlag) == 8,
    "arena challenge layout");

struct CC2S_RefreshPvPPlayer
{
    CC2S_RefreshPvPPlayer() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 46; }

    SPackage m_Header;
};
// CPackageCopy takes a package's size as its length field plus 2, so by that rule a package of 4
// bytes has length 2.
static_assert(sizeof(CC2S_RefreshPvPPlayer) == 4, "header only");

struct CC2S_OfflinePvPRankingList
{
    CC2S_OfflinePvPRankingList() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 47; }

    SPackage m_Header;
    // One byte, so a request can ask for 255 at most.
    unsigned char m_nCount;
    unsigned char m_Pad5;
};
static_assert(sizeof(CC2S_OfflinePvPRankingList) == 6 && offsetof(CC2S_OfflinePvPRankingList, m_nCount) == 4,
    "arena ranking layout");

struct CC2S_BuyPvPChallengeCount
{
    CC2S_BuyPvPChallengeCount() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 48; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_BuyPvPChallengeCount) == 4, "header only");

struct CC2S_StartDailyBattle
{
    CC2S_StartDailyBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 51; }

    SPackage m_Header;
    // 0 material, 1 money, 2 experience.
    unsigned char m_nKind;
    unsigned char m_Pad5;
};
static_assert(sizeof(CC2S_StartDailyBattle) == 6 && offsetof(CC2S_StartDailyBattle, m_nKind) == 4,
    "daily battle layout");

// Carries no kind, unlike CC2S_StartDailyBattle, so the request itself does not tell one daily
// battle from another.
struct CC2S_BuyDailyBattleCount
{
    CC2S_BuyDailyBattleCount() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 52; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_BuyDailyBattleCount) == 4, "header only");

struct CC2S_StartTiankongtaBattle
{
    CC2S_StartTiankongtaBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 53; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_StartTiankongtaBattle) == 4, "header only");

struct CC2S_StartTiankongtaSaodang
{
    CC2S_StartTiankongtaSaodang() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 54; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_StartTiankongtaSaodang) == 4, "header only");

struct CC2S_PlayerTiankongtaRanking
{
    CC2S_PlayerTiankongtaRanking() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 99; }

    SPackage m_Header;
    // Two bytes here, against one in CC2S_OfflinePvPRankingList, so the record comes to 6 bytes
    // without a pad.
    unsigned short m_nCount;
};
static_assert(
    sizeof(CC2S_PlayerTiankongtaRanking) == 6 && offsetof(CC2S_PlayerTiankongtaRanking, m_nCount) == 4,
    "sky tower ranking layout");

struct CS2C_OfflinePvPResult
{
    static constexpr unsigned short GetTypeID() { return 61; }

    SPackage m_Header;
    unsigned char m_Unread4[4];
    // Starts at 8 and fills the other 48 of the 56 bytes, so a change in the size of
    // SOfflinePvPRecord also trips the assert below.
    SOfflinePvPRecord m_Record;
};
static_assert(sizeof(CS2C_OfflinePvPResult) == 56 && offsetof(CS2C_OfflinePvPResult, m_Record) == 8,
    "arena result layout");

struct CS2C_BuyPvPChallengeCount
{
    static constexpr unsigned short GetTypeID() { return 62; }

    SPackage m_Header;
};
// Read through TPackageCopy, a longer package is still accepted: its bytes past the first 4 become
// the tail.
static_assert(sizeof(CS2C_BuyPvPChallengeCount) == 4, "no field is read");

struct CS2C_StartDailyBattle
{
    static constexpr unsigned short GetTypeID() { return 65; }

    SPackage m_Header;
    // Read through TPackageCopy, a package that ends before one of these two bytes gives 0 for it.
    unsigned char m_nKind;
    // Non-zero when a daily-battle material paid for this run.
    unsigned char m_nMaterial;
};
static_assert(sizeof(CS2C_StartDailyBattle) == 6 && offsetof(CS2C_StartDailyBattle, m_nMaterial) == 5,
    "daily battle layout");

struct CS2C_BuyDailyBattleCount
{
    static constexpr unsigned short GetTypeID() { return 66; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_BuyDailyBattleCount) == 4, "no field is read");

struct CS2C_StartTiankongtaBattle
{
    static constexpr unsigned short GetTypeID() { return 67; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_StartTiankongtaBattle) == 4, "no field is read");

struct CS2C_StartTiankongtaSaodang
{
    static constexpr unsigned short GetTypeID() { return 68; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_StartTiankongtaSaodang) == 4, "no field is read");

// Tail from 10: u16 count, then that many PlayerGroupBattleRanking entries.
struct CS2C_PlayerTiankongtaRanking
{
    // CC2S_RefreshLimitSale has 94 too: requests and server messages are numbered apart, so an id
    // means something only together with its direction.
    static constexpr unsigned short GetTypeID() { return 94; }

    SPackage m_Header;
    unsigned char m_Unread4[2];
    // 1 the list follows.
    unsigned char m_nResult;
    // Brings the fixed part to 4 + 2 + 1 + 3 = 10 bytes. TPackageCopy starts the tail at sizeof of
    // the record, so without these bytes the count would be read too early.
    unsigned char m_Unread7[3];
};
static_assert(
    sizeof(CS2C_PlayerTiankongtaRanking) == 10 && offsetof(CS2C_PlayerTiankongtaRanking, m_nResult) == 6,
    "sky tower ranking layout");
