#pragma once
// Stand-in for the home hub until it is built: no instance exists, so callers skip
// their refresh.
#include <string>

class CHomePage
{
public:
    static CHomePage* Inst() { return nullptr; }
    void RefreshMailPrompt(bool) { }
    void RefreshWelfarePrompt(bool) { }
    void TextChange(const std::string&) { }
};
