#pragma once
// Stand-in for the main screen until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class CMainPanel
{
public:
    static CMainPanel* Inst() { return nullptr; }

    void SetPage(int) { }
};
