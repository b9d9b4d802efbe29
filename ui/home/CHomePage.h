#pragma once
// Stand-in for the home hub until it is built: no instance exists, so callers skip
// their refresh.
class CHomePage
{
public:
    static CHomePage* Inst() { return nullptr; }
    void RefreshMailPrompt(bool) { }
};
