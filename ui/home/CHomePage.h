#pragma once
// Stand-in for the home hub (tab 0) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/CPlaceholderFrame.h"
#include <string>

class CWidget;

class CHomePage : public CPlaceholderFrame
{
public:
    CHomePage(ILoadContext* ctx, CSceneNode* parent)
    {
        BuildEmpty(ctx, parent);
        s_pInst = this;
    }
    ~CHomePage() override
    {
        if (s_pInst == this)
            s_pInst = nullptr;
    }

    static CHomePage* Inst() { return s_pInst; }

    // Binds the page to the current main player after a login.
    void ReInit() { }
    void RefreshInstitutePrompt(bool) { }
    void RefreshMailPrompt(bool) { }
    void OnShowDailyBattle(CWidget*) { }

    void RefreshWelfarePrompt(bool) { }
    void TextChange(const std::string&) { }

private:
    static inline CHomePage* s_pInst = nullptr;
};
