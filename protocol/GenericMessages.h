#pragma once

#include "protocol/SPackage.h"

#include <cstddef>

// The generic answer to list requests and to player and guild actions without an answer
// of their own; also the home page's notice push (request type 59, which no request uses).
// Tail from 10: the body, whose format depends on the request answered.
struct CS2C_ResponseMsg
{
    static constexpr unsigned short GetTypeID() { return 0; }

    SPackage m_Header;
    // A request type id: the request number space, not this one.
    unsigned short m_nRequestType;
    // 1 success; anything else refused.
    unsigned char m_nOk;
    unsigned char m_Pad7;
    // Dictionary id of the refusal text, 0 none.
    unsigned short m_nTextID;
};
static_assert(sizeof(CS2C_ResponseMsg) == 10 && offsetof(CS2C_ResponseMsg, m_nRequestType) == 4
        && offsetof(CS2C_ResponseMsg, m_nOk) == 6 && offsetof(CS2C_ResponseMsg, m_nTextID) == 8,
    "generic answer layout");
