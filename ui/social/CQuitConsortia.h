#pragma once
// Stand-in for the quit-guild confirmation until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CQuitConsortia
{
public:
    static CQuitConsortia* Inst() { return nullptr; }

    void OnCancelQuit() { }
};
