#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// Player settings the server keeps: idle-play options and first-time flags. No answer.

struct CC2S_GuajiOption
{
    CC2S_GuajiOption() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 90; }

    SPackage m_Header;
    // Per quality white to orange: 1 sell automatically, 0 keep.
    unsigned char m_nQuality[5];
    unsigned char m_Pad9;
};
static_assert(
    sizeof(CC2S_GuajiOption) == 10 && offsetof(CC2S_GuajiOption, m_nQuality) == 4, "idle options layout");

struct CC2S_ChangeOnceProperty
{
    CC2S_ChangeOnceProperty() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 98; }

    SPackage m_Header;
    // The flag's name, NUL-terminated, the rest of the array zero.
    char m_szName[23];
    unsigned char m_nValue;
};
static_assert(sizeof(CC2S_ChangeOnceProperty) == 28 && offsetof(CC2S_ChangeOnceProperty, m_nValue) == 27,
    "first-time flag layout");
