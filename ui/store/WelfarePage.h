#pragma once
// Stand-in for the welfare hub until it is built: no instance exists yet, so
// the handlers that would refresh it skip the refresh.

class WelfarePage
{
public:
    static WelfarePage* Inst() { return nullptr; }

    bool IsShowReceivePrompt(int) const { return false; }
    void RefreshReceivePrompt(int, bool) { }
};
