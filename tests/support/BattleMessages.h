#pragma once
// The server's battle start and result bodies, as the handlers read them: the start's
// fighter entries (an enemy's entry carries its id) and the result's victory byte.
#include "support/MessageBody.h"

#include <string>
#include <vector>

struct SBattleEntry
{
    static constexpr unsigned char CREATE_ENEMY = 3;

    unsigned char createType;
    unsigned char slot;
    unsigned short enemyID; // written only for enemies
};

// countOverride: the fighter count the body claims, when it is not the entries'.
inline std::string StartBattleBody(unsigned char type, unsigned short param0, unsigned int seed,
    const std::vector<SBattleEntry>& entries, int countOverride = -1)
{
    CBufFile tail;
    for (const SBattleEntry& e : entries) {
        tail.Write(e.createType);
        tail.Write(e.slot);
        if (e.createType == SBattleEntry::CREATE_ENEMY)
            tail.Write(e.enemyID);
    }
    const unsigned char count
        = static_cast<unsigned char>(countOverride >= 0 ? countOverride : static_cast<int>(entries.size()));
    return CMessageBody(24)
        .Put<unsigned char>(4, type)
        .Put<unsigned char>(5, count)
        .Put<unsigned short>(8, param0)
        .Put<unsigned short>(10, 0xBEEF)
        .Put<unsigned int>(16, seed)
        .Tail(tail);
}

inline std::string BattleResultBody(bool victory)
{
    return CMessageBody(6).Put<unsigned char>(4, victory ? 1 : 0);
}
