#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Time-limited activities: the limited sale, the recharge ranking and activity pushes.

struct CC2S_RefreshLimitSale
{
    CC2S_RefreshLimitSale() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 94; }

    SPackage m_Header;
};
static_assert(sizeof(CC2S_RefreshLimitSale) == 4, "header only");

struct CC2S_BuyLimitSale
{
    CC2S_BuyLimitSale() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 95; }

    SPackage m_Header;
    unsigned int m_nItemID;
    int m_nPrice;
};
static_assert(sizeof(CC2S_BuyLimitSale) == 12 && offsetof(CC2S_BuyLimitSale, m_nPrice) == 8,
    "limited sale purchase layout");

struct CC2S_GetRechargePlayerRanking
{
    CC2S_GetRechargePlayerRanking() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 96; }

    SPackage m_Header;
    unsigned short m_nCount;
};
static_assert(
    sizeof(CC2S_GetRechargePlayerRanking) == 6 && offsetof(CC2S_GetRechargePlayerRanking, m_nCount) == 4,
    "recharge ranking layout");

// Tail from 8: u16 count, then that many 12-byte LimitSaleCommodity.
struct CS2C_RefreshLimitSale
{
    static constexpr unsigned short GetTypeID() { return 89; }

    SPackage m_Header;
    unsigned char m_nOk;
    unsigned char m_Pad5;
    // 1 the sale is over.
    unsigned short m_nReason;
};
static_assert(sizeof(CS2C_RefreshLimitSale) == 8 && offsetof(CS2C_RefreshLimitSale, m_nReason) == 6,
    "limited sale layout");

// Tail from 16: u16 count, then that many 12-byte LimitSaleCommodity.
struct CS2C_BuyLimitSale
{
    static constexpr unsigned short GetTypeID() { return 90; }

    SPackage m_Header;
    unsigned char m_Unread4[4];
    unsigned char m_nOk;
    unsigned char m_Pad9;
    // 1 the sale is over, 2 purchase limit reached or not enough diamonds.
    unsigned short m_nReason;
    int m_nWelfareRow;
};
static_assert(sizeof(CS2C_BuyLimitSale) == 16 && offsetof(CS2C_BuyLimitSale, m_nOk) == 8
        && offsetof(CS2C_BuyLimitSale, m_nReason) == 10 && offsetof(CS2C_BuyLimitSale, m_nWelfareRow) == 12,
    "limited sale purchase layout");

// Tail from 12: the activity part of kinds 1, 4 and 7.
struct CS2C_ActivityResponse
{
    static constexpr unsigned short GetTypeID() { return 91; }

    SPackage m_Header;
    unsigned char m_nKind;
    unsigned char m_Pad5[3];
    int m_nAmount;
};
static_assert(sizeof(CS2C_ActivityResponse) == 12 && offsetof(CS2C_ActivityResponse, m_nAmount) == 8,
    "activity layout");

// Tail from 10: u16 count, then that many RechargePlayerRanking.
struct CS2C_GetRechargePlayerRanking
{
    static constexpr unsigned short GetTypeID() { return 92; }

    SPackage m_Header;
    unsigned char m_Unread4[2];
    unsigned char m_nOk;
    unsigned char m_Pad7;
    // 1 the activity is over.
    unsigned short m_nReason;
};
static_assert(sizeof(CS2C_GetRechargePlayerRanking) == 10
        && offsetof(CS2C_GetRechargePlayerRanking, m_nOk) == 6
        && offsetof(CS2C_GetRechargePlayerRanking, m_nReason) == 8,
    "recharge ranking layout");
