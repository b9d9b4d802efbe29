/*
 * Defines the fixed layouts of the messages for scenes, idle and fast battles and boss challenges.
 * Requests (CC2S) prepare themselves on construction, while answers (CS2C) have no such
 * constructor and take their contents from received bytes. Where a tail follows an answer, the
 * size of the record is the offset at which the tail starts. The assertions stop the build when an
 * edit moves a checked field or changes a size.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// World scenes, idle battles, fast battles and boss challenges.

struct CC2S_StartNewPlayerBattle
{
    // Zeroes the record and then fills the header. Fields set by the caller must therefore be set
    // after construction.
    CC2S_StartNewPlayerBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 2; }

    SPackage m_Header;
};
// With nothing behind the header, the length field of this package is 4 - 2 = 2.
static_assert(sizeof(CC2S_StartNewPlayerBattle) == 4, "header only");

struct CC2S_EndNewPlayerBattle
{
    CC2S_EndNewPlayerBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 3; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_EndNewPlayerBattle) == 4, "header only");

struct CC2S_EnterScene
{
    CC2S_EnterScene() { InitRequest(*this); }
    // Ids are unique only within one direction: 4 is also the id of the answer CS2C_EnterScene,
    // but request 5 is the fast battle while answer 5 is CS2C_NextScene.
    static constexpr unsigned short GetTypeID() { return 4; }

    SPackage m_Header;
    unsigned short m_nSceneID;
};
// The u16 ends the record at 6 bytes without padding, so the length field is 6 - 2 = 4.
static_assert(
    sizeof(CC2S_EnterScene) == 6 && offsetof(CC2S_EnterScene, m_nSceneID) == 4, "enter scene layout");

struct CC2S_FastBattle
{
    CC2S_FastBattle() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 5; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_FastBattle) == 4, "header only");

struct CC2S_StartBossChallenge
{
    CC2S_StartBossChallenge() { InitRequest(*this); }
    // The answer to this request type has id 7, not 6; answer 6 is the fast battle.
    static constexpr unsigned short GetTypeID() { return 6; }

    SPackage m_Header;
    unsigned short m_nSceneID;
};
static_assert(sizeof(CC2S_StartBossChallenge) == 6 && offsetof(CC2S_StartBossChallenge, m_nSceneID) == 4,
    "boss challenge layout");

struct CC2S_BuyBossChallengeCount
{
    CC2S_BuyBossChallengeCount() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 7; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_BuyBossChallengeCount) == 4, "header only");

struct CS2C_DateChange
{
    static constexpr unsigned short GetTypeID() { return 3; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_DateChange) == 4, "no field is read");

struct CS2C_EnterScene
{
    static constexpr unsigned short GetTypeID() { return 4; }

    SPackage m_Header;
    unsigned short m_nSceneID;
};
static_assert(
    sizeof(CS2C_EnterScene) == 6 && offsetof(CS2C_EnterScene, m_nSceneID) == 4, "enter scene layout");

struct CS2C_NextScene
{
    static constexpr unsigned short GetTypeID() { return 5; }

    SPackage m_Header;
    // Same layout as CS2C_EnterScene; only the type id tells the two messages apart.
    unsigned short m_nSceneID;
};
static_assert(sizeof(CS2C_NextScene) == 6 && offsetof(CS2C_NextScene, m_nSceneID) == 4, "next scene layout");

struct CS2C_FastBattle
{
    static constexpr unsigned short GetTypeID() { return 6; }

    SPackage m_Header;
    // Offset 4 is already a multiple of 4, so the u32 needs no padding behind the header.
    unsigned int m_nSeed;
};
static_assert(sizeof(CS2C_FastBattle) == 8 && offsetof(CS2C_FastBattle, m_nSeed) == 4, "fast battle layout");

// The catalogue gives 10 bytes (the end of the scene id); the u32 seed makes the record
// 4-aligned, so it is 12 here and the copy is zero-filled up to 12.
struct CS2C_StartBossChallenge
{
    static constexpr unsigned short GetTypeID() { return 7; }

    SPackage m_Header;
    unsigned int m_nSeed;
    unsigned short m_nSceneID;
    // Names the two bytes the compiler would otherwise add: 4 + 4 + 2 = 10, rounded up to 12 for
    // the u32.
    unsigned char m_Pad10[2];
};
static_assert(sizeof(CS2C_StartBossChallenge) == 12 && offsetof(CS2C_StartBossChallenge, m_nSeed) == 4
        && offsetof(CS2C_StartBossChallenge, m_nSceneID) == 8,
    "boss challenge layout");

struct CS2C_BuyBossChallengeCount
{
    static constexpr unsigned short GetTypeID() { return 8; }

    SPackage m_Header;
};
static_assert(sizeof(CS2C_BuyBossChallengeCount) == 4, "no field is read");

struct CS2C_NextBattleInfo
{
    static constexpr unsigned short GetTypeID() { return 9; }

    SPackage m_Header;
    unsigned int m_nWaitMs;
};
static_assert(
    sizeof(CS2C_NextBattleInfo) == 8 && offsetof(CS2C_NextBattleInfo, m_nWaitMs) == 4, "next battle layout");

// Tail from 24: m_nFighterCount entries of u8 create type, u8 slot, fighter record.
struct CS2C_StartBattle
{
    static constexpr unsigned short GetTypeID() { return 10; }

    SPackage m_Header;
    unsigned char m_nBattleType;
    // The entry count sits in the fixed part, not at the head of the tail as ReadCountedList
    // expects, and being a u8 it cannot exceed 255.
    unsigned char m_nFighterCount;
    // Moves the parameters from offset 6 to 8. As u16 values they would need no gap, so the
    // compiler would not add one by itself.
    unsigned char m_Pad6[2];
    // Moved as one 64-bit value into the battle; 8-aligned in the copy.
    unsigned short m_nParam[4];
    // The four parameters take 4 * 2 = 8 bytes from offset 8, which puts the seed at 16.
    unsigned int m_nSeed;
    // Bytes 20 to 23 still belong to the fixed part. Without them the record would end at 20 and
    // the first fighter entry would be looked for four bytes too early.
    unsigned char m_Unread20[4];
};
static_assert(sizeof(CS2C_StartBattle) == 24, "battle start fixed part");
static_assert(offsetof(CS2C_StartBattle, m_nBattleType) == 4
        && offsetof(CS2C_StartBattle, m_nFighterCount) == 5 && offsetof(CS2C_StartBattle, m_nParam) == 8
        && offsetof(CS2C_StartBattle, m_nSeed) == 16,
    "battle start layout");

// Tail from 6: the result data of the battle.
struct CS2C_BattleResult
{
    static constexpr unsigned short GetTypeID() { return 11; }

    SPackage m_Header;
    unsigned char m_nVictory;
    // Keeps the record at 6 bytes, where the result data starts.
    unsigned char m_Unread5;
};
static_assert(
    sizeof(CS2C_BattleResult) == 6 && offsetof(CS2C_BattleResult, m_nVictory) == 4, "battle result layout");
