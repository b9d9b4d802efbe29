#pragma once
// Stand-in for the guild home page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CConsortia;

class CConsortiaPage
{
public:
    static CConsortiaPage* Inst() { return nullptr; }

    void ShowConsortia(CConsortia*) { }
    void RefreshPopulation() { }
    void RefreshExt() { }
    void RefreshConsortiaLV() { }
    void RefreshBattle() { }
    bool IsVisible() const { return false; }
};
