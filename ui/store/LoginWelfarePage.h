#pragma once
// Stand-in for the daily login reward page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class LoginWelfarePage
{
public:
    static LoginWelfarePage* Inst() { return nullptr; }

    void RefreshButton() { }
};
