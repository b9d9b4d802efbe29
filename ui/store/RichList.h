#pragma once
// Stand-in for the recharge ranking popup until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class RichList
{
public:
    static RichList* Inst() { return nullptr; }

    void Refresh() { }
    void ShowRoot() { }
};
