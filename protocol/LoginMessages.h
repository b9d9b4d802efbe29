#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Login handshake and character creation.

struct CC2S_Login
{
    CC2S_Login() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 0; }

    SPackage m_Header;
    char m_szAccount[24];
    // The server's format carries the password in clear; never log this record.
    char m_szPassword[20];
    unsigned short m_nSdkSupplier;
    // The wire size is 52: the two trailing bytes are explicit so no compiler decides them.
    unsigned char m_Pad50[2];
};
static_assert(sizeof(CC2S_Login) == 52, "login request size");
static_assert(offsetof(CC2S_Login, m_szAccount) == 4 && offsetof(CC2S_Login, m_szPassword) == 28
        && offsetof(CC2S_Login, m_nSdkSupplier) == 48,
    "login request layout");

struct CC2S_CreateCharacter
{
    CC2S_CreateCharacter() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 1; }

    SPackage m_Header;
    unsigned char m_Pad4[4];
    unsigned long long m_nAccountKey;
    unsigned int m_nCreateFlag;
    unsigned short m_nWorkID;
    // At most 22 characters; byte 44 is always 0.
    char m_szName[23];
    unsigned char m_Pad45[3];
};
static_assert(sizeof(CC2S_CreateCharacter) == 48, "character creation request size");
static_assert(offsetof(CC2S_CreateCharacter, m_nAccountKey) == 8
        && offsetof(CC2S_CreateCharacter, m_nCreateFlag) == 16
        && offsetof(CC2S_CreateCharacter, m_nWorkID) == 20 && offsetof(CC2S_CreateCharacter, m_szName) == 22,
    "character creation request layout");

// Tail from 24: the player data block, present when the account has a character.
struct CS2C_AnswerLogin
{
    static constexpr unsigned short GetTypeID() { return 1; }

    SPackage m_Header;
    // 0 accepted, 1 verification failed, 2 already online, anything else a bare refusal.
    unsigned char m_nResult;
    unsigned char m_Pad5[3];
    // Meaningful when accepted without player data: the account has no character yet.
    unsigned long long m_nAccountKey;
    unsigned char m_Unread16[8];
};
static_assert(sizeof(CS2C_AnswerLogin) == 24, "login answer fixed part");
static_assert(offsetof(CS2C_AnswerLogin, m_nResult) == 4 && offsetof(CS2C_AnswerLogin, m_nAccountKey) == 8,
    "login answer layout");

// Tail from 56: the extended player data, possibly empty.
struct CS2C_AnswerCreateCharacter
{
    static constexpr unsigned short GetTypeID() { return 2; }

    SPackage m_Header;
    // 1 created; anything else failed.
    unsigned char m_nStatus;
    unsigned char m_Unread5[11];
    unsigned int m_nPlayerID;
    unsigned short m_nWorkID;
    // From the server: may lack its NUL, read it with GetFixedText.
    char m_szName[23];
    unsigned char m_Unread45[11];
};
static_assert(sizeof(CS2C_AnswerCreateCharacter) == 56, "creation answer fixed part");
static_assert(offsetof(CS2C_AnswerCreateCharacter, m_nPlayerID) == 16
        && offsetof(CS2C_AnswerCreateCharacter, m_nWorkID) == 20
        && offsetof(CS2C_AnswerCreateCharacter, m_szName) == 22,
    "creation answer layout");
