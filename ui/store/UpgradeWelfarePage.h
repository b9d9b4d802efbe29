#pragma once
// Stand-in for the level-up reward page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class UpgradeWelfarePage
{
public:
    static UpgradeWelfarePage* Inst() { return nullptr; }

    void Refresh() { }
};
