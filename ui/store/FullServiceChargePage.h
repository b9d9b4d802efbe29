#pragma once
// Stand-in for the server-wide recharge page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class FullServiceChargePage
{
public:
    static FullServiceChargePage* Inst() { return nullptr; }

    void Refresh() { }
};
