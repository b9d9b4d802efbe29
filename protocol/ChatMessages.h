#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Chat lines. Both directions end with one NUL-terminated text: the sender's name
// immediately followed by the message, split by the name length byte.

// Followed on the wire by the text as its payload; see SendWithPayload.
struct CC2S_SendTextMsg
{
    CC2S_SendTextMsg() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 85; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    // Low 8 bits of the private partner's id or of the guild id.
    unsigned char m_nTarget;
    // 1 private, 2 guild, 3 world.
    unsigned char m_nChannel;
    unsigned char m_nNameLength;
    unsigned char m_Pad11;
    unsigned short m_nWorkID;
    unsigned short m_nLevel;
};
static_assert(sizeof(CC2S_SendTextMsg) == 16 && offsetof(CC2S_SendTextMsg, m_nTarget) == 8
        && offsetof(CC2S_SendTextMsg, m_nNameLength) == 10 && offsetof(CC2S_SendTextMsg, m_nWorkID) == 12
        && offsetof(CC2S_SendTextMsg, m_nLevel) == 14,
    "chat request layout");

// Tail from 16: the text.
struct CS2C_SendTextMsg
{
    static constexpr unsigned short GetTypeID() { return 80; }

    SPackage m_Header;
    unsigned int m_nPlayerID;
    unsigned char m_Unread8;
    unsigned char m_nChannel;
    unsigned char m_nNameLength;
    unsigned char m_Pad11;
    unsigned short m_nWorkID;
    unsigned short m_nLevel;
};
static_assert(sizeof(CS2C_SendTextMsg) == 16 && offsetof(CS2C_SendTextMsg, m_nChannel) == 9
        && offsetof(CS2C_SendTextMsg, m_nNameLength) == 10 && offsetof(CS2C_SendTextMsg, m_nWorkID) == 12
        && offsetof(CS2C_SendTextMsg, m_nLevel) == 14,
    "chat message layout");
