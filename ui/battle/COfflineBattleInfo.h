#pragma once
// Stand-in for the offline and fast-battle summary until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
struct SBattleStat;

class COfflineBattleInfo
{
public:
    static COfflineBattleInfo* Inst() { return nullptr; }

    void ShowStat(const SBattleStat&) { }
};
