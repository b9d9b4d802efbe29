/*
 * Lays out the records for mail and welfare rewards in both directions. Several hold a 64-bit
 * field, which must start on a multiple of 8 and makes the record's size a multiple of 8 too; the
 * named pad and unread bytes fill those gaps so that the layout is visible in the source. Requests
 * get their header from InitRequest, and the server's messages are read as received.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Mail and welfare rewards.

// Operations 3 and 4 are followed on the wire by a payload (u16 count, that many u64
// mail ids); see SendWithPayload.
struct CC2S_ReceiveOrDeleteEmail
{
    // Sets the header length to 24 - 2 = 22, which counts the fixed record alone and not the
    // payload of operations 3 and 4.
    CC2S_ReceiveOrDeleteEmail() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 83; }

    SPackage m_Header;
    unsigned char m_Pad4[4];
    // 0 for operations 3 and 4.
    unsigned long long m_nMailID;
    unsigned char m_nMailbox;
    // 1 receive one, 2 delete one, 3 receive several, 4 delete several.
    unsigned char m_nOperation;
    // Fills bytes 18 to 23, as the 64-bit mail id makes the size a multiple of 8.
    unsigned char m_Pad18[6];
};
static_assert(sizeof(CC2S_ReceiveOrDeleteEmail) == 24 && offsetof(CC2S_ReceiveOrDeleteEmail, m_nMailID) == 8
        && offsetof(CC2S_ReceiveOrDeleteEmail, m_nMailbox) == 16
        && offsetof(CC2S_ReceiveOrDeleteEmail, m_nOperation) == 17,
    "mail request layout");

struct CC2S_ReceiveWelfare
{
    CC2S_ReceiveWelfare() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 89; }

    SPackage m_Header;
    unsigned char m_nType;
    unsigned char m_Pad5[3];
    int m_nValue;
};
static_assert(sizeof(CC2S_ReceiveWelfare) == 12 && offsetof(CC2S_ReceiveWelfare, m_nValue) == 8,
    "welfare request layout");

// Tail from 24: one PlayerEmail when m_nPresent is not 0.
struct CS2C_SendEmail
{
    static constexpr unsigned short GetTypeID() { return 77; }

    SPackage m_Header;
    unsigned char m_Unread4[4];
    // Replaces the id inside the tail.
    unsigned long long m_nMailID;
    // When this is 0 there is no mail to read after the record, so test it before reading the
    // tail.
    unsigned char m_nPresent;
    unsigned char m_Pad17[7];
};
static_assert(sizeof(CS2C_SendEmail) == 24 && offsetof(CS2C_SendEmail, m_nMailID) == 8
        && offsetof(CS2C_SendEmail, m_nPresent) == 16,
    "new mail layout");

// Mail id, mailbox and operation have the same offsets as in the request: 8, 16 and 17. From byte
// 18 on the two differ, with the seed at 20 and m_nOk at 24.
struct CS2C_ReceiveOrDeleteEmail
{
    static constexpr unsigned short GetTypeID() { return 78; }

    SPackage m_Header;
    unsigned char m_Unread4[4];
    unsigned long long m_nMailID;
    unsigned char m_nMailbox;
    unsigned char m_nOperation;
    unsigned char m_Pad18[2];
    int m_nSeed;
    unsigned char m_nOk;
    unsigned char m_Pad25[7];
};
static_assert(sizeof(CS2C_ReceiveOrDeleteEmail) == 32 && offsetof(CS2C_ReceiveOrDeleteEmail, m_nMailbox) == 16
        && offsetof(CS2C_ReceiveOrDeleteEmail, m_nOperation) == 17
        && offsetof(CS2C_ReceiveOrDeleteEmail, m_nSeed) == 20
        && offsetof(CS2C_ReceiveOrDeleteEmail, m_nOk) == 24,
    "mail answer layout");

// Type and value keep the request's offsets, 4 and 8. The unread bytes 12 to 15 bring the 64-bit
// m_nTime to 16.
struct CS2C_ReceiveWelfare
{
    static constexpr unsigned short GetTypeID() { return 84; }

    SPackage m_Header;
    unsigned char m_nType;
    unsigned char m_Pad5[3];
    int m_nValue;
    unsigned char m_Unread12[4];
    unsigned long long m_nTime;
    unsigned char m_nOk;
    unsigned char m_Pad25[7];
};
static_assert(sizeof(CS2C_ReceiveWelfare) == 32 && offsetof(CS2C_ReceiveWelfare, m_nValue) == 8
        && offsetof(CS2C_ReceiveWelfare, m_nTime) == 16 && offsetof(CS2C_ReceiveWelfare, m_nOk) == 24,
    "welfare answer layout");
