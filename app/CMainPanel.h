#pragma once

#include "CommonFile/TClassTrigger.h"
#include "uikit/IMainScreen.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"

#include <cstdint>
#include <functional>
#include <vector>

class CLoadingBar;
class CSceneNode;
class CTextLabel;
class CWidget;
class NewPlayerPrompt;

// The in-game root screen: built once, on the first login, it builds every feature
// screen; it shows one full-screen page at a time, switches the background layer and
// the music, keeps the experience bar current and holds the shared buy dialog, the
// black overlay and the new-player guide. Inst() is null during the whole build.
class CMainPanel : public TScreenFrame<CMainPanel>, public IMainScreen
{
public:
    static constexpr unsigned TABS = 6;
    static constexpr unsigned BACKGROUNDS = 8;

    CMainPanel(ILoadContext* ctx, CSceneNode* parent);
    ~CMainPanel() override;

    void OnCreated() override;
    // Binds the screen to a new main player after a re-login.
    void ReInit();
    void SetPage(unsigned tab) override;
    void SetBackground(unsigned background) override;
    void ShowFullScreenPage(CUIFrame* frame) override;
    // The node callers put what they show over the dimmed screen on.
    CSceneNode* GetBlackPanel() const override;
    // Hidden again after ms milliseconds unless 0.
    void ShowBlackPanel(unsigned ms) override;
    void ShowCommonBuy(BuyCallback callback, const char* text) override;
    void RefreshExp();
    void ShowBattlePrompt() override;
    void ShowOptionPage() override;
    void OnShowBattlePage(CWidget* sender);

    void OnClick(CWidget* tab);
    void OnHideCommonBuyDialog(CWidget* sender);
    void OnCommonBuyDialogOK(CWidget* sender);
    void OnClickBlackBack(CWidget* sender);
    void OnBlackBackTimeout();

    CUIFrame* GetCurPage() const override { return m_pCurPage; }
    CUIFrame* GetPage(unsigned tab) const { return tab < m_vecPages.size() ? m_vecPages[tab] : nullptr; }
    CSceneNode* GetBackgroundLayer(unsigned n) const
    {
        return n < m_vecBackgrounds.size() ? m_vecBackgrounds[n] : nullptr;
    }
    NewPlayerPrompt* GetPrompt() const { return m_pPrompt; }
    CWidget* GetTabButton(unsigned tab) const;
    CSceneNode* GetBuyDialog() const { return m_pBuyDialog; }

    // Which of the two musics this screen started last.
    bool m_bMainMusic = false;
    bool m_bBattleMusic = false;

private:
    void OnBuilt() override;

    // The first-time step of the guide: while the flag is unset, the prompt of that kind
    // is shown and the flag set and sent.
    void ShowFirstPrompt(const char* flag, uint8_t kind);
    void PlayTabFx(CWidget* button);
    void BindExp();
    void PlayMainMusic();
    void PlayBattleMusic();

    std::vector<CUIFrame*> m_vecPages;
    std::vector<CSceneNode*> m_vecBackgrounds;
    unsigned m_nBackground = 0;
    CUIFrame* m_pCurPage = nullptr;
    NewPlayerPrompt* m_pPrompt = nullptr;
    CLoadingBar* m_pExpBar = nullptr;
    CTextLabel* m_pExpText = nullptr;
    CWidget* m_pTabs = nullptr;
    CSceneNode* m_pBlackPanel = nullptr;
    CSceneNode* m_pBuyDialog = nullptr;
    BuyCallback m_fnBuyOk;
    TRetained<CSceneNode> m_pBattlePrompt;
    TClassTrigger<CMainPanel> m_trgExp;
    MainPlayerWatch m_Watch;
    TClassTrigger<CMainPanel> m_trgBlackTimeout;
};
