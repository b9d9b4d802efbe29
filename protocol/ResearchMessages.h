/*
 * Defines the raw layouts of the research requests (CC2S) and their answers (CS2C). A request
 * zeroes itself and fills its header on construction, so the sender only sets the fields behind
 * the header. The assertions pin sizes and offsets at compile time, and each answer's size is also
 * the offset where its research record begins.
 */
#pragma once

#include "protocol/InitRequest.h"
#include "protocol/SPackage.h"

#include <cstddef>

// The research institute.

struct CC2S_ResearchOperation
{
    CC2S_ResearchOperation() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 91; }

    SPackage m_Header;
    // 1 finish, 2 cancel, 3 speed up.
    unsigned char m_nOperation;
    // Rounds 5 bytes up to 6, because the u16 header fields make the record 2-aligned.
    unsigned char m_Pad5;
};
static_assert(sizeof(CC2S_ResearchOperation) == 6 && offsetof(CC2S_ResearchOperation, m_nOperation) == 4,
    "research operation layout");

struct CC2S_NewResearch
{
    CC2S_NewResearch() { InitRequest(*this); }
    static constexpr unsigned short GetTypeID() { return 92; }

    SPackage m_Header;
    unsigned short m_nTemplateID;
    // Five ids fill bytes 6 to 15 and five levels bytes 16 to 25, as two separate arrays rather
    // than id and level pairs.
    unsigned short m_nGemID[5];
    unsigned short m_nGemLevel[5];
    unsigned char m_nLevelOption;
    unsigned char m_Pad27;
};
static_assert(sizeof(CC2S_NewResearch) == 28 && offsetof(CC2S_NewResearch, m_nGemID) == 6
        && offsetof(CC2S_NewResearch, m_nGemLevel) == 16 && offsetof(CC2S_NewResearch, m_nLevelOption) == 26,
    "new research layout");

// Tail from 12: the research record.
struct CS2C_NewResearch
{
    static constexpr unsigned short GetTypeID() { return 86; }

    SPackage m_Header;
    // Not used, but it must stay: it holds m_nOk at offset 8.
    unsigned char m_Unread4[4];
    unsigned char m_nOk;
    unsigned char m_Pad9[3];
};
static_assert(
    sizeof(CS2C_NewResearch) == 12 && offsetof(CS2C_NewResearch, m_nOk) == 8, "new research layout");

// Tail from 8: the research record (speed-up only).
struct CS2C_ResearchOperation
{
    static constexpr unsigned short GetTypeID() { return 87; }

    SPackage m_Header;
    // One byte here and one for m_nOk bring the u16 reason to offset 6 without padding.
    unsigned char m_nOperation;
    unsigned char m_nOk;
    // 1 already sped up.
    unsigned short m_nReason;
};
static_assert(sizeof(CS2C_ResearchOperation) == 8 && offsetof(CS2C_ResearchOperation, m_nOk) == 5
        && offsetof(CS2C_ResearchOperation, m_nReason) == 6,
    "research operation layout");
