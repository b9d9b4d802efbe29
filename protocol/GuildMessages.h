/*
 * Defines the guild messages as byte layouts, requests first and then the answers. Some answers
 * are only the fixed start of a message: a guild, shop or battle block follows directly after the
 * struct, so its sizeof is also the offset where the block begins. Adding a field to such a struct
 * would move the block. Numbers of requests and answers keep no constant distance here: 57 pairs
 * with 60, but 78 with 73. Guild actions without an answer type of their own are answered by
 * CS2C_ResponseMsg, which names the request number.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// The guild: shop, creation, joining and leaving, officers, search, lists, sign-in,
// minimum fighting force and the guild boss battle.

struct CC2S_RefreshConsortiaShop
{
    CC2S_RefreshConsortiaShop() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 56; }

    SPackage m_Header;
    // Contribution the refresh costs; 0 asks for the current offer without a refresh.
    unsigned int m_nPrice;
    // Always 1.
    unsigned short m_nFlag;
    // Rounds 10 up to 12, a multiple of the price's 4-byte alignment.
    unsigned char m_Pad10[2];
};
static_assert(sizeof(CC2S_RefreshConsortiaShop) == 12 && offsetof(CC2S_RefreshConsortiaShop, m_nFlag) == 8,
    "guild shop refresh layout");

// Sends the price along with the item. Two padding bytes move it from 6 to 8.
struct CC2S_ConsortiaBuySingle
{
    CC2S_ConsortiaBuySingle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 57; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    unsigned char m_Pad6[2];
    unsigned int m_nPrice;
};
static_assert(sizeof(CC2S_ConsortiaBuySingle) == 12 && offsetof(CC2S_ConsortiaBuySingle, m_nPrice) == 8,
    "guild shop purchase layout");

struct CC2S_CreateConsortia
{
    CC2S_CreateConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 66; }

    SPackage m_Header;
    // Filled through SetFixedText it holds at most 23 bytes and the terminator, so a 30-byte name
    // loses its last 7. The limit counts bytes, not characters.
    char m_szName[24];
    unsigned int m_nPrice;
};
static_assert(sizeof(CC2S_CreateConsortia) == 32 && offsetof(CC2S_CreateConsortia, m_nPrice) == 28,
    "guild creation layout");

// Names the guild but not the player, as do quitting, dismissal and dissolution.
struct CC2S_JoinConsortia
{
    CC2S_JoinConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 67; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
};
static_assert(
    sizeof(CC2S_JoinConsortia) == 8 && offsetof(CC2S_JoinConsortia, m_nConsortiaID) == 4, "join layout");

// Same body as CC2S_JoinConsortia under another number, so the two must not be exchanged when
// sending.
struct CC2S_JoinConsortia2
{
    CC2S_JoinConsortia2() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 68; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
};
static_assert(
    sizeof(CC2S_JoinConsortia2) == 8 && offsetof(CC2S_JoinConsortia2, m_nConsortiaID) == 4, "join layout");

// Identical in its 8 bytes to the dissolution request; 69 here and 72 there decide which one is
// meant.
struct CC2S_QuitConsortia
{
    CC2S_QuitConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 69; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
};
static_assert(
    sizeof(CC2S_QuitConsortia) == 8 && offsetof(CC2S_QuitConsortia, m_nConsortiaID) == 4, "quit layout");

// The member comes first here, the guild first in the transfer.
struct CC2S_AppointmentViceChairman
{
    CC2S_AppointmentViceChairman() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 70; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    unsigned int m_nConsortiaID;
};
// Both ids are unsigned int, so their types cannot reveal a swap. These offsets fix the order:
// member at 4, guild at 8.
static_assert(sizeof(CC2S_AppointmentViceChairman) == 12
        && offsetof(CC2S_AppointmentViceChairman, m_nPlayerID) == 4
        && offsetof(CC2S_AppointmentViceChairman, m_nConsortiaID) == 8,
    "appointment layout");

// Holds no member id, unlike the appointment, so the guild alone must identify who is dismissed.
struct CC2S_FiredViceChairman
{
    CC2S_FiredViceChairman() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 71; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
};
static_assert(sizeof(CC2S_FiredViceChairman) == 8 && offsetof(CC2S_FiredViceChairman, m_nConsortiaID) == 4,
    "dismissal layout");

struct CC2S_DissolutionConsortia
{
    CC2S_DissolutionConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 72; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
};
static_assert(
    sizeof(CC2S_DissolutionConsortia) == 8 && offsetof(CC2S_DissolutionConsortia, m_nConsortiaID) == 4,
    "dissolution layout");

// Guild at 4 and member at 8, the reverse of the appointment. Code that fills one cannot be copied
// to the other by offset.
struct CC2S_TransferConsortia
{
    CC2S_TransferConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 73; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
    unsigned int m_nPlayerID;
};
static_assert(sizeof(CC2S_TransferConsortia) == 12 && offsetof(CC2S_TransferConsortia, m_nConsortiaID) == 4
        && offsetof(CC2S_TransferConsortia, m_nPlayerID) == 8,
    "transfer layout");

// Searches by name in the same 24-byte array as guild creation, so a name that fits there also
// fits here.
struct CC2S_QueryConsortia
{
    CC2S_QueryConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 74; }

    SPackage m_Header;
    char m_szName[24];
};
static_assert(
    sizeof(CC2S_QueryConsortia) == 28 && offsetof(CC2S_QueryConsortia, m_szName) == 4, "guild search layout");

// Searches by number instead of name, in 8 bytes instead of 28.
struct CC2S_QueryConsortiaByID
{
    CC2S_QueryConsortiaByID() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 75; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
};
static_assert(sizeof(CC2S_QueryConsortiaByID) == 8 && offsetof(CC2S_QueryConsortiaByID, m_nConsortiaID) == 4,
    "guild by id layout");

// Same layout as the ranking request below; 76 asks for the guild list and 77 for the ranking.
// ConsortiaRankingData describes one row of either.
struct CC2S_RankingConsortia
{
    CC2S_RankingConsortia() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 76; }

    SPackage m_Header;
    unsigned int m_nCount;
};
static_assert(sizeof(CC2S_RankingConsortia) == 8 && offsetof(CC2S_RankingConsortia, m_nCount) == 4,
    "guild list layout");

struct CC2S_RankingConsortiaList
{
    CC2S_RankingConsortiaList() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 77; }

    SPackage m_Header;
    unsigned int m_nCount;
};
static_assert(sizeof(CC2S_RankingConsortiaList) == 8 && offsetof(CC2S_RankingConsortiaList, m_nCount) == 4,
    "guild ranking layout");

// The guild id, then values of the guild table rows as the sign-in screen reads them.
struct CC2S_ConsortiaSign
{
    CC2S_ConsortiaSign() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 78; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
    // Five 4-byte values from offset 8 bring the request to 28 bytes.
    unsigned int m_nValue[5];
};
static_assert(
    sizeof(CC2S_ConsortiaSign) == 28 && offsetof(CC2S_ConsortiaSign, m_nValue) == 8, "sign-in layout");

// Sends the guild id before the new minimum; the answer returns the minimum without the guild id.
struct CC2S_SetMinFightingForce
{
    CC2S_SetMinFightingForce() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 79; }

    SPackage m_Header;
    unsigned int m_nConsortiaID;
    unsigned int m_nMinFightingForce;
};
static_assert(
    sizeof(CC2S_SetMinFightingForce) == 12 && offsetof(CC2S_SetMinFightingForce, m_nMinFightingForce) == 8,
    "minimum fighting force layout");

// The three battle requests from here on carry no guild id and no price. The type number is all
// they say.
struct CC2S_CreateConsortiaBattle
{
    CC2S_CreateConsortiaBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 80; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_CreateConsortiaBattle) == 4, "header only");

struct CC2S_JoinConsortiaBattle
{
    CC2S_JoinConsortiaBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 81; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_JoinConsortiaBattle) == 4, "header only");

struct CC2S_BuyConsortiaBuff
{
    CC2S_BuyConsortiaBuff() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 82; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_BuyConsortiaBuff) == 4, "header only");

// Tail from 12: the guild shop block.
struct CS2C_RefreshConsortiaShop
{
    static constexpr unsigned short GetTypeID() { return 59; }

    SPackage m_Header;
    unsigned int m_nContribution;
    unsigned char m_nOk;
    // Ends the fixed part at 12, where the shop block starts.
    unsigned char m_Pad9[3];
};
static_assert(sizeof(CS2C_RefreshConsortiaShop) == 12 && offsetof(CS2C_RefreshConsortiaShop, m_nOk) == 8,
    "guild shop refresh layout");

// Tail from 12: the guild shop block. There is no ok byte.
struct CS2C_ConsortiaBuySingle
{
    static constexpr unsigned short GetTypeID() { return 60; }

    SPackage m_Header;
    unsigned int m_nContribution;
    // Takes the place of the ok byte and padding in the refresh answer. Both fixed parts therefore
    // end at 12, and the same shop block follows each.
    unsigned char m_Unread8[4];
};
static_assert(
    sizeof(CS2C_ConsortiaBuySingle) == 12 && offsetof(CS2C_ConsortiaBuySingle, m_nContribution) == 4,
    "guild shop purchase layout");

// Tail from 16: the guild block.
struct CS2C_CreateConsortia
{
    // 72 is the dissolution request in the other direction, so the number alone does not mean
    // creation.
    static constexpr unsigned short GetTypeID() { return 72; }

    SPackage m_Header;
    // Pushes the new guild's id to 8, so it is not the first value after the header.
    unsigned char m_Unread4[4];
    unsigned int m_nConsortiaID;
    unsigned char m_nOk;
    unsigned char m_Pad13;
    // 1 the player already has a guild.
    unsigned short m_nReason;
};
static_assert(sizeof(CS2C_CreateConsortia) == 16 && offsetof(CS2C_CreateConsortia, m_nConsortiaID) == 8
        && offsetof(CS2C_CreateConsortia, m_nOk) == 12 && offsetof(CS2C_CreateConsortia, m_nReason) == 14,
    "guild creation layout");

// Has both a state and an ok byte, at 4 and 24, so a repeated sign-in is told by the state and not
// by m_nOk alone.
struct CS2C_ConsortiaSign
{
    static constexpr unsigned short GetTypeID() { return 73; }

    SPackage m_Header;
    // 2 already signed in today.
    unsigned char m_nState;
    unsigned char m_nLevel;
    // Closes offsets 6 and 7 before the 4-byte experience.
    unsigned char m_Pad6[2];
    int m_nExp;
    // Spans offsets 12 to 19. Removing it would make the contribution read from 12 instead of 20.
    unsigned char m_Unread12[8];
    unsigned int m_nContribution;
    unsigned char m_nOk;
    unsigned char m_Pad25[3];
};
static_assert(sizeof(CS2C_ConsortiaSign) == 28 && offsetof(CS2C_ConsortiaSign, m_nLevel) == 5
        && offsetof(CS2C_ConsortiaSign, m_nExp) == 8 && offsetof(CS2C_ConsortiaSign, m_nContribution) == 20
        && offsetof(CS2C_ConsortiaSign, m_nOk) == 24,
    "sign-in layout");

struct CS2C_ConsortiaChange
{
    static constexpr unsigned short GetTypeID() { return 74; }

    SPackage m_Header;
    // Signed, while the guild requests use unsigned player ids, so a direct comparison mixes
    // signs.
    int m_nPlayerID;
    unsigned char m_Unread8[4];
    int m_nExp;
    unsigned char m_nLevel;
    // Signed, unlike the member count in ConsortiaRankingData, so the byte 0xFF reads as -1 and
    // not as 255. The range is -128 to 127.
    signed char m_nPopulation;
    unsigned char m_Pad18[2];
    unsigned int m_nContribution;
    // One kind byte at 24 sorts the changes that share this layout, so the receiver has to look at
    // it before using the other fields.
    unsigned char m_nKind;
    unsigned char m_Pad25[3];
};
static_assert(sizeof(CS2C_ConsortiaChange) == 28 && offsetof(CS2C_ConsortiaChange, m_nExp) == 12
        && offsetof(CS2C_ConsortiaChange, m_nLevel) == 16
        && offsetof(CS2C_ConsortiaChange, m_nPopulation) == 17
        && offsetof(CS2C_ConsortiaChange, m_nContribution) == 20
        && offsetof(CS2C_ConsortiaChange, m_nKind) == 24,
    "guild change layout");

// Carries the minimum before the ok byte, so the value is present whether or not the change was
// accepted.
struct CS2C_SetMinFightingForce
{
    static constexpr unsigned short GetTypeID() { return 75; }

    SPackage m_Header;
    unsigned int m_nMinFightingForce;
    unsigned char m_nOk;
    unsigned char m_Pad9[3];
};
static_assert(sizeof(CS2C_SetMinFightingForce) == 12 && offsetof(CS2C_SetMinFightingForce, m_nOk) == 8,
    "minimum fighting force layout");

// Tail from 4: the whole body is the guild battle block (empty: no battle open).
struct CS2C_SyncConsortiaBattleData
{
    static constexpr unsigned short GetTypeID() { return 76; }

    // The struct has no body fields because the body may be empty. The receiver must check the
    // message length first: 4 bytes in all means no battle block follows.
    SPackage m_Header;
};
static_assert(sizeof(CS2C_SyncConsortiaBattleData) == 4, "the battle block starts after the header");
