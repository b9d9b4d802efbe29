#pragma once
// A main screen for screen tests that need one: it records the buy dialog's text and
// keeps its confirm callback, and records the background and the full-screen page
// asked for. Installed while it lives.
#include "app/uikit/IMainScreen.h"

#include <string>

class CFakeMainScreen : public IMainScreen
{
public:
    CFakeMainScreen() { Install(this); }
    ~CFakeMainScreen() { Uninstall(this); }
    CFakeMainScreen(const CFakeMainScreen&) = delete;
    CFakeMainScreen& operator=(const CFakeMainScreen&) = delete;

    void SetPage(unsigned) override { }
    CUIFrame* GetCurPage() const override { return nullptr; }
    void SetBackground(unsigned background) override { m_nBackground = background; }
    void ShowFullScreenPage(CUIFrame* frame) override { m_pFullScreenPage = frame; }
    CSceneNode* GetBlackPanel() const override { return nullptr; }
    void ShowBlackPanel(unsigned) override { }
    void ShowCommonBuy(BuyCallback callback, const char* text) override
    {
        m_BuyCallback = std::move(callback);
        m_strBuyText = text ? text : "";
        ++m_nBuyDialogs;
    }
    void ShowBattlePrompt() override { }

    // The buy dialog's OK, as the player presses it.
    void ConfirmBuy()
    {
        if (m_BuyCallback)
            m_BuyCallback(nullptr);
    }

    int m_nBuyDialogs = 0;
    std::string m_strBuyText;
    BuyCallback m_BuyCallback;
    unsigned m_nBackground = 0;
    CUIFrame* m_pFullScreenPage = nullptr;
};
