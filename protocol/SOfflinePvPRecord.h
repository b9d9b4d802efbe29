#pragma once

#include <cstddef>

// One arena fight as one of the two players sees it; moved as its 48 raw bytes in the
// arena answer and in the player data.
struct SOfflinePvPRecord
{
    unsigned int m_nPlayerID;
    // The other player's name; from the server, so read it with GetFixedText.
    char m_szName[23];
    unsigned char m_Pad27;
    unsigned short m_nWorkID;
    unsigned short m_nLevel;
    unsigned long long m_nTime;
    // 1 this player challenged (the battle is on the screen), 0 this player was challenged.
    unsigned char m_nChallenger;
    unsigned char m_nWin;
    unsigned char m_Pad42[6];
};
static_assert(sizeof(SOfflinePvPRecord) == 48, "arena record size");
static_assert(offsetof(SOfflinePvPRecord, m_szName) == 4 && offsetof(SOfflinePvPRecord, m_nWorkID) == 28
        && offsetof(SOfflinePvPRecord, m_nLevel) == 30 && offsetof(SOfflinePvPRecord, m_nTime) == 32
        && offsetof(SOfflinePvPRecord, m_nChallenger) == 40 && offsetof(SOfflinePvPRecord, m_nWin) == 41,
    "arena record layout");
