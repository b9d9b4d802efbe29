#pragma once
// Stand-in for the home hub (tab 0) until its screen is built: it takes its place in the
// main screen and answers the calls others make, but shows nothing.
#include "app/uikit/CPlaceholderFrame.h"
#include "model/IMailPromptView.h"

#include <string>

class CWidget;

class CHomePage : public CPlaceholderFrame<CHomePage>, public IMailPromptView
{
public:
    CHomePage(ILoadContext* ctx, CSceneNode* parent)
        : CPlaceholderFrame(ctx, parent)
    {
        IMailPromptView::Install(this);
    }
    ~CHomePage() override { IMailPromptView::Uninstall(this); }

    // Binds the page to the current main player after a login.
    void ReInit() { }
    void RefreshInstitutePrompt(bool) { }
    void RefreshMailPrompt(bool) override { }
    void OnShowDailyBattle(CWidget*) { }

    void RefreshWelfarePrompt(bool) { }
    void RefreshActivityPrompt(bool) { }
    void TextChange(const std::string&) { }
};
