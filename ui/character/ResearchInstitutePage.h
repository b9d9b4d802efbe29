#pragma once
// Stand-in for the research institute wizard until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class ResearchInstitutePage
{
public:
    static ResearchInstitutePage* Inst() { return nullptr; }

    void Refresh(int) { }
    void ShowFullScreen() { }
};
