#pragma once
// Stand-in for the research cancel confirmation until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class ResearchCancelPage
{
public:
    static ResearchCancelPage* Inst() { return nullptr; }

    void SetVisible(bool) { }
};
