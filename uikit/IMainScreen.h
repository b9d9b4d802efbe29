#pragma once
// What screens use of the main screen, which the shell provides while it exists: its
// pages, backgrounds, dimmed overlay, shared buy dialog, the guide's battle prompt and
// the settings page.
// Screens reach it through Get() and never name the shell.
#include "CommonFile/TInstalled.h"

#include <functional>

class CSceneNode;
class CUIFrame;
class CWidget;

class IMainScreen : public TInstalled<IMainScreen>
{
public:
    using BuyCallback = std::function<void(CWidget*)>;

    // Get() is null before the main screen is built and after it goes.
    virtual void SetPage(unsigned tab) = 0;
    virtual CUIFrame* GetCurPage() const = 0;
    virtual void SetBackground(unsigned background) = 0;
    virtual void ShowFullScreenPage(CUIFrame* frame) = 0;
    // The node callers put what they show over the dimmed screen on.
    virtual CSceneNode* GetBlackPanel() const = 0;
    // Hidden again after ms milliseconds unless 0.
    virtual void ShowBlackPanel(unsigned ms) = 0;
    virtual void ShowCommonBuy(BuyCallback callback, const char* text) = 0;
    virtual void ShowBattlePrompt() = 0;
    virtual void ShowOptionPage() = 0;

protected:
    IMainScreen() = default;
    ~IMainScreen() = default;
};
