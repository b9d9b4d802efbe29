#pragma once
// Stand-in for the dissolve-guild confirmation until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CEndConsortia
{
public:
    static CEndConsortia* Inst() { return nullptr; }

    void DissolvePageClose() { }
};
