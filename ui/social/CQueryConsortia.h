#pragma once
// Stand-in for the guild search until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.
class CWidget;
class IBufReader;

class CQueryConsortia
{
public:
    static CQueryConsortia* Inst() { return nullptr; }

    void OnShowPage(CWidget*) { }
    void OnCloseShow() { }
    void OnQuerySucceedPage(IBufReader&) { }
};
