#pragma once
// Stand-in for the relation delete confirmation until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class DeletePanel
{
public:
    static DeletePanel* Inst() { return nullptr; }

    void SetVisible(bool) { }
};
