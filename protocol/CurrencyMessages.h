/*
 * Gives the byte images of one recharge request and of the counter, result and recharge answers,
 * so a field's offset in the struct is its place in the message. Each struct starts with an
 * SPackage header and tells its number through GetTypeID. The request runs InitRequest when
 * constructed, while the answers have no constructor and set no field themselves. The
 * static_asserts stop the build when an edit moves a field.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Counter changes, the common result code and recharges.

// Followed on the wire by its payload; see SendWithPayload.
struct CC2S_PlayerRecharge
{
    CC2S_PlayerRecharge() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 93; }

    SPackage m_Header;
    unsigned short m_nTierID;
    // Fills offsets 6 and 7, the gap between the 2-byte tier and the price, which is aligned to 4.
    unsigned char m_Pad6[2];
    unsigned int m_nPrice;
};
// The payload follows these 12 bytes, so a field added here would move its start.
static_assert(sizeof(CC2S_PlayerRecharge) == 12 && offsetof(CC2S_PlayerRecharge, m_nTierID) == 4
        && offsetof(CC2S_PlayerRecharge, m_nPrice) == 8,
    "recharge request layout");

// The seven counter messages share one shape: a signed change at offset 4.
struct CS2C_ModifyExp
{
    static constexpr unsigned short GetTypeID() { return 12; }

    SPackage m_Header;
    // A change and not a new total: -50 takes 50 away.
    int m_nDelta;
};
static_assert(sizeof(CS2C_ModifyExp) == 8 && offsetof(CS2C_ModifyExp, m_nDelta) == 4, "counter layout");

struct CS2C_ModifyMoney
{
    static constexpr unsigned short GetTypeID() { return 13; }

    SPackage m_Header;
    int m_nDelta;
};
static_assert(sizeof(CS2C_ModifyMoney) == 8 && offsetof(CS2C_ModifyMoney, m_nDelta) == 4, "counter layout");

struct CS2C_ModifyDiamond
{
    static constexpr unsigned short GetTypeID() { return 14; }

    SPackage m_Header;
    int m_nDelta;
};
static_assert(
    sizeof(CS2C_ModifyDiamond) == 8 && offsetof(CS2C_ModifyDiamond, m_nDelta) == 4, "counter layout");

struct CS2C_ModifyRonglianzhi
{
    static constexpr unsigned short GetTypeID() { return 15; }

    SPackage m_Header;
    int m_nDelta;
};
static_assert(
    sizeof(CS2C_ModifyRonglianzhi) == 8 && offsetof(CS2C_ModifyRonglianzhi, m_nDelta) == 4, "counter layout");

struct CS2C_ModifyVIPScore
{
    // 16 is also the request number of CC2S_Strengthen. The two directions are numbered
    // separately, so a number means nothing without its direction.
    static constexpr unsigned short GetTypeID() { return 16; }

    SPackage m_Header;
    int m_nDelta;
};
static_assert(
    sizeof(CS2C_ModifyVIPScore) == 8 && offsetof(CS2C_ModifyVIPScore, m_nDelta) == 4, "counter layout");

struct CS2C_ModifyAchievement
{
    static constexpr unsigned short GetTypeID() { return 17; }

    SPackage m_Header;
    int m_nDelta;
};
static_assert(
    sizeof(CS2C_ModifyAchievement) == 8 && offsetof(CS2C_ModifyAchievement, m_nDelta) == 4, "counter layout");

struct CS2C_ModifyMilitary
{
    static constexpr unsigned short GetTypeID() { return 18; }

    SPackage m_Header;
    int m_nDelta;
};
static_assert(
    sizeof(CS2C_ModifyMilitary) == 8 && offsetof(CS2C_ModifyMilitary, m_nDelta) == 4, "counter layout");

// Carries no request number, unlike CS2C_ResponseMsg, so the receiver must know what it was
// waiting for.
struct CS2C_CommonResult
{
    static constexpr unsigned short GetTypeID() { return 19; }

    SPackage m_Header;
    // 0 success; other values are reasons the waiting screen maps to its notices.
    unsigned int m_nResult;
};
static_assert(sizeof(CS2C_CommonResult) == 8 && offsetof(CS2C_CommonResult, m_nResult) == 4, "result layout");

// Success is 1 here but 0 in CS2C_CommonResult, so the two checks cannot be shared.
struct CS2C_PlayerRecharge
{
    static constexpr unsigned short GetTypeID() { return 88; }

    SPackage m_Header;
    // 1 credited; anything else failed.
    unsigned char m_nResult;
    unsigned char m_Pad5[3];
    unsigned int m_nAmount;
    // A score of 100 gives 100 VIP experience at step 0 and 25 at step 3. Adding one keeps the
    // divisor above zero.
    int m_nVIPScore;
    // The VIP experience credited is the score divided by (step + 1).
    unsigned char m_nBonusStep;
    unsigned char m_Pad17[3];
};
static_assert(sizeof(CS2C_PlayerRecharge) == 20, "recharge answer size");
static_assert(offsetof(CS2C_PlayerRecharge, m_nAmount) == 8
        && offsetof(CS2C_PlayerRecharge, m_nVIPScore) == 12
        && offsetof(CS2C_PlayerRecharge, m_nBonusStep) == 16,
    "recharge answer layout");
