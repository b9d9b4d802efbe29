#pragma once
// Stand-in for the stage selection screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CSceneChange
{
public:
    static CSceneChange* Inst() { return nullptr; }

    void RefreshBossChallengeCount() { }
    void Refresh() { }
};
