#pragma once
// Stand-in for the character sheet until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CPlayerInfo
{
public:
    static CPlayerInfo* Inst() { return nullptr; }

    void RefreshAmulet() { }
};
