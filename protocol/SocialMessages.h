/*
 * Defines the layouts for reading and changing relation lists and for asking for rankings or the
 * details of a player. Requests (CC2S) zero themselves and fill their header on construction. The
 * three relation requests have answer records (CS2C) here; the list answer is followed by a
 * counted tail, while the add and delete answers have only their fixed part. The assertions hold
 * the checked offsets and sizes in place.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Relation lists (1 friends, 2 blacklist, 3 vengeance), player rankings and another
// player's details. Rankings and details are answered through the generic answer.

struct CC2S_GetPlayerRankingList
{
    CC2S_GetPlayerRankingList() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 58; }

    SPackage m_Header;
    unsigned int m_nCount;
    unsigned char m_nRankType;
    // Rounds 9 bytes up to 12 for the u32 count.
    unsigned char m_Pad9[3];
};
static_assert(
    sizeof(CC2S_GetPlayerRankingList) == 12 && offsetof(CC2S_GetPlayerRankingList, m_nRankType) == 8,
    "ranking request layout");

struct CC2S_GetRelationPlayers
{
    CC2S_GetRelationPlayers() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 61; }

    SPackage m_Header;
    unsigned char m_nRelation;
    unsigned char m_Pad5[3];
    // Goes out as 0 unless a caller sets it; it holds m_nRequester at offset 12.
    unsigned int m_nUnused8;
    // Carried back in the answer: 1 the friends list screen, 2 the chat target chooser.
    unsigned int m_nRequester;
};
static_assert(sizeof(CC2S_GetRelationPlayers) == 16 && offsetof(CC2S_GetRelationPlayers, m_nRelation) == 4
        && offsetof(CC2S_GetRelationPlayers, m_nRequester) == 12,
    "relation list request layout");

// The player id comes first and the relation at 8, whereas the list request has its relation at 4.
struct CC2S_AddRelationPlayer
{
    CC2S_AddRelationPlayer() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 62; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    unsigned char m_nRelation;
    unsigned char m_Pad9[3];
};
static_assert(sizeof(CC2S_AddRelationPlayer) == 12 && offsetof(CC2S_AddRelationPlayer, m_nRelation) == 8,
    "relation add layout");

// Same layout as the add request, so only the type id (63 against 62) decides whether the player
// is added or removed.
struct CC2S_DeleteRelationPlayer
{
    CC2S_DeleteRelationPlayer() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 63; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    unsigned char m_nRelation;
    unsigned char m_Pad9[3];
};
static_assert(
    sizeof(CC2S_DeleteRelationPlayer) == 12 && offsetof(CC2S_DeleteRelationPlayer, m_nRelation) == 8,
    "relation removal layout");

struct CC2S_GetPlayerInfoByID
{
    CC2S_GetPlayerInfoByID() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 64; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
};
static_assert(sizeof(CC2S_GetPlayerInfoByID) == 8 && offsetof(CC2S_GetPlayerInfoByID, m_nPlayerID) == 4,
    "details by id layout");

struct CC2S_GetPlayerInfoByName
{
    CC2S_GetPlayerInfoByName() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 65; }

    SPackage m_Header;
    // The record is zeroed first, so a name of up to 23 characters copied in keeps a NUL behind
    // it; 24 characters would leave none.
    char m_szName[24];
};
static_assert(sizeof(CC2S_GetPlayerInfoByName) == 28 && offsetof(CC2S_GetPlayerInfoByName, m_szName) == 4,
    "details by name layout");

// Tail from 12: u16 count, then that many SPlayerInfoData.
struct CS2C_GetRelationPlayers
{
    static constexpr unsigned short GetTypeID() { return 69; }

    SPackage m_Header;
    unsigned char m_nRelation;
    unsigned char m_nOk;
    // The two bytes before this end at 6, and the u32 requester needs offset 8.
    unsigned char m_Pad6[2];
    // Tells the receiver which screen asked, since both send the same request type.
    unsigned int m_nRequester;
};
static_assert(sizeof(CS2C_GetRelationPlayers) == 12 && offsetof(CS2C_GetRelationPlayers, m_nOk) == 5
        && offsetof(CS2C_GetRelationPlayers, m_nRequester) == 8,
    "relation list answer layout");

struct CS2C_AddRelationPlayer
{
    static constexpr unsigned short GetTypeID() { return 70; }

    SPackage m_Header;
    // The answer names the relation but not the player, unlike the delete answer, which carries
    // the player id.
    unsigned char m_nRelation;
    unsigned char m_nOk;
};
// Without a u32 the record is only 2-aligned and ends at 6 with no padding.
static_assert(sizeof(CS2C_AddRelationPlayer) == 6 && offsetof(CS2C_AddRelationPlayer, m_nOk) == 5,
    "relation add answer layout");

struct CS2C_DeleteRelationPlayer
{
    static constexpr unsigned short GetTypeID() { return 71; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    unsigned char m_nRelation;
    unsigned char m_nOk;
    // Rounds 10 bytes up to 12, because the u32 player id makes the record 4-aligned.
    unsigned char m_Pad10[2];
};
static_assert(sizeof(CS2C_DeleteRelationPlayer) == 12 && offsetof(CS2C_DeleteRelationPlayer, m_nRelation) == 8
        && offsetof(CS2C_DeleteRelationPlayer, m_nOk) == 9,
    "relation removal answer layout");
