#pragma once
// A main screen that only writes down what the screens ask of it: backgrounds, pages,
// the dimming overlay's timeouts, the settings page and the shared buy dialog (its
// text, and its confirm kept for the test to press). Pages are switched as the main
// screen switches them, so a page's visibility hook runs.
#include "uikit/CUIFrame.h"
#include "uikit/IMainScreen.h"
#include "engine/CPanel.h"

#include <string>
#include <utility>
#include <vector>

class CRecordingMainScreen final : public IMainScreen
{
public:
    explicit CRecordingMainScreen(CSceneNode* scene)
    {
        m_pBlack = new CPanel();
        m_pBlack->SetContentSize({ 640.0f, 1136.0f });
        m_pBlack->SetVisible(false);
        scene->AddChild(m_pBlack);
        m_pBlackContent = new CPanel();
        m_pBlack->AddChild(m_pBlackContent);
        Install(this);
    }
    ~CRecordingMainScreen() { Uninstall(this); }

    void SetPage(unsigned) override { }
    CUIFrame* GetCurPage() const override { return m_pPage; }
    void SetBackground(unsigned background) override { Backgrounds.push_back(background); }
    // As the main screen does: the page before is hidden, this one shown.
    void ShowFullScreenPage(CUIFrame* frame) override
    {
        if (frame == m_pPage)
            return;
        if (m_pPage)
            m_pPage->SetVisible(false);
        m_pPage = frame;
        if (frame)
            frame->SetVisible(true);
    }
    CSceneNode* GetBlackPanel() const override { return m_pBlackContent; }
    void ShowBlackPanel(unsigned ms) override
    {
        m_pBlack->SetVisible(true);
        BlackTimeouts.push_back(ms);
    }
    void ShowCommonBuy(BuyCallback callback, const char* text) override
    {
        m_BuyCallback = std::move(callback);
        BuyTexts.push_back(text ? text : "");
    }
    // The buy dialog's OK, as the player presses it.
    void ConfirmBuy()
    {
        if (m_BuyCallback)
            m_BuyCallback(nullptr);
    }
    void ShowBattlePrompt() override { }
    void ShowOptionPage() override { ++OptionPages; }

    std::vector<unsigned> Backgrounds;
    std::vector<unsigned> BlackTimeouts;
    std::vector<std::string> BuyTexts;
    int OptionPages = 0;

private:
    CUIFrame* m_pPage = nullptr;
    BuyCallback m_BuyCallback;
    CPanel* m_pBlack = nullptr;
    CPanel* m_pBlackContent = nullptr;
};
