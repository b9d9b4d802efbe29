#pragma once
// Stand-in for the activity hub until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class ActivityPage
{
public:
    static ActivityPage* Inst() { return nullptr; }

    void Refresh() { }
};
