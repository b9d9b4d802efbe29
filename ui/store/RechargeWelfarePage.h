#pragma once
// Stand-in for the accumulated recharge reward page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class RechargeWelfarePage
{
public:
    static RechargeWelfarePage* Inst() { return nullptr; }

    void RefreshButton() { }
};
