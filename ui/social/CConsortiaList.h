#pragma once
// Stand-in for the guild list until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CConsortiaList
{
public:
    static CConsortiaList* Inst() { return nullptr; }

    void OnCloseShow() { }
};
