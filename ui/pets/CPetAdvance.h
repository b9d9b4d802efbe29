#pragma once
// Stand-in for the pet advance panel until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CPetAdvance
{
public:
    static CPetAdvance* Inst() { return nullptr; }

    void RefreshAdvanceCount() { }
};
