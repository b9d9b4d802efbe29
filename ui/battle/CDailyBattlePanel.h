#pragma once
// Stand-in for the daily dungeon screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CDailyBattlePanel
{
public:
    static CDailyBattlePanel* Inst() { return nullptr; }

    void RefreshChallengeCount(unsigned char) { }
};
