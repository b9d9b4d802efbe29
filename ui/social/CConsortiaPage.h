#pragma once
// The guild home of a guild member: the guild's name, id, level, population and
// experience, the daily sign-in and the guild boss battle (create, join, buy a damage
// buff, the boss's HP and the time left), and the way to the guild ranking, members
// and shop. Built once by the main screen, hidden; the guild answers redraw it. The
// guild is read from the main player on every use: the player, and its guild model,
// are rebuilt at each login and dropped on leaving.
#include "CommonFile/TClassTrigger.h"
#include "uikit/TScreenFrame.h"

class CButton;
class CConsortia;
class CLoadingBar;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CConsortiaPage : public TScreenFrame<CConsortiaPage>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuizhuye.csb";
    static constexpr int COUNTDOWN_MS = 1000;
    static constexpr int SLIDE_MS = 33;
    static constexpr float SLIDE_STEP = 0.066f;

    CConsortiaPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    // Stops the countdown when the page goes.
    void OnSetVisible(bool visible) override;

    // Shows the page full screen with the player's guild; nothing without one.
    void ShowConsortia();
    void RefreshBattle();
    void RefreshPopulation();
    void RefreshExt();
    void RefreshConsortiaLV();

    void OnShowRanking(CWidget* sender);
    void OnManage(CWidget* sender);
    void OnSignIn(CWidget* sender);
    void OnStore(CWidget* sender);
    void OnCreateBattle(CWidget* sender);
    void OnJoinBattle(CWidget* sender);
    void OnBuyBattleBuff(CWidget* sender);
    void OnSwitchPanel(CWidget* sender);

    // Timer steps: the fold-out slide and the countdown.
    void OnUpdate();
    void OnUpdateTimeLeft();

    bool IsCountingDown() const { return m_trgTimeLeft.IsRegistered(); }
    bool IsSliding() const { return m_trgSlide.IsRegistered(); }

private:
    static CConsortia* Guild();
    void WriteTimeLeft();

    CLoadingBar* m_pExpBar = nullptr;
    CWidget* m_pBossHost = nullptr;
    CWidget* m_pClosedPanel = nullptr;
    CWidget* m_pOpenPanel = nullptr;
    CTextLabel* m_pBossValue = nullptr;
    CWidget* m_pFoldPanel = nullptr;
    CTextLabel* m_pCountdown = nullptr;
    CLoadingBar* m_pBossHp = nullptr;
    CTextLabel* m_pBuff = nullptr;
    CTextLabel* m_pFoldValue = nullptr;
    CWidget* m_pJoinButton = nullptr;
    CWidget* m_pBuyBuffButton = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pID = nullptr;
    CTextLabel* m_pPopulation = nullptr;
    CTextLabel* m_pExp = nullptr;
    CTextLabel* m_pBarExp = nullptr;
    bool m_bFoldOpen = false;
    TClassTrigger<CConsortiaPage> m_trgSlide { this, &CConsortiaPage::OnUpdate };
    TClassTrigger<CConsortiaPage> m_trgTimeLeft { this, &CConsortiaPage::OnUpdateTimeLeft };
};
