#pragma once
// Stand-in for the open-server reward page until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class OpenServiceActivityPage
{
public:
    static OpenServiceActivityPage* Inst() { return nullptr; }

    void RefreshButton() { }
};
