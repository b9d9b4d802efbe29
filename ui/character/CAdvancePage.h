#pragma once
// Stand-in for the advance page of the forge until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CProp;

class CAdvancePage
{
public:
    static CAdvancePage* Inst() { return nullptr; }

    void ShowResult(CProp*) { }
};
