#pragma once
// Stand-in for the guild creation page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CEstablishConsortia
{
public:
    static CEstablishConsortia* Inst() { return nullptr; }

    void OnShowPage() { }
    void OnCloseShow() { }
};
