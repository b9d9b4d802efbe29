#pragma once
// Stand-in for the sky tower screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class HeavenRoad
{
public:
    static HeavenRoad* Inst() { return nullptr; }

    void RefreshLevel() { }
    void RefreshSaodangCount() { }
};
