#pragma once
// Stand-in for the guild information window until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class ConsortiaInformation
{
public:
    static ConsortiaInformation* Inst() { return nullptr; }

    void OnCloseShow() { }
};
