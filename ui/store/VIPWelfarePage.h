#pragma once
// Stand-in for the daily VIP reward page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class VIPWelfarePage
{
public:
    static VIPWelfarePage* Inst() { return nullptr; }

    void RefreshIcon() { }
};
