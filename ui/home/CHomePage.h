#pragma once
// The home tab: the signed-in player's summary (name, portrait, level, maximum HP and
// MP, combat power, diamonds, money) and the way into almost every feature, with the
// arena, guild and institute gates, the first-visit guides, a sliding side panel and
// the relation lists' pop-up. It also carries the four red dots, the six "new" markers
// and the scrolling notice line that other screens and the server's answers drive.
// Built once by the main screen, rebound to the main player on every login.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"
#include "model/IMailPromptView.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CHomePage : public TScreenFrame<CHomePage>, public IMailPromptView
{
public:
    // The side panel slides by this share of its width every step.
    static constexpr int SLIDE_STEP_MS = 33;
    static constexpr float SLIDE_STEP = 0.066f;
    static constexpr int NOTICE_FIRST_MS = 33;
    static constexpr int NOTICE_STEP_MS = 20;
    // Where a notice starts, and how far it moves every step.
    static constexpr float NOTICE_START_X = 500.0f;
    static constexpr float NOTICE_STEP_X = 2.0f;
    // The main screen's backgrounds behind the pages this hub opens.
    static constexpr unsigned BACKGROUND_AMULET = 2;
    static constexpr unsigned BACKGROUND_STORE = 5;
    static constexpr unsigned BACKGROUND_TITLES = 6;
    static constexpr unsigned BACKGROUND_FEATURES = 7;
    // Notices queued while the line's next text is this long wait one wrap more.
    static constexpr size_t NOTICE_SHORT_BYTES = 200;
    // What waits one wrap more is kept within this many bytes: a flood of notices
    // drops its oldest whole notices instead of growing without end.
    static constexpr size_t NOTICE_LATER_BYTES = 2000;

    static constexpr uint32_t ARENA_ZHANLI = 1500;
    static constexpr uint16_t GUILD_LEVEL = 15;
    static constexpr uint16_t INSTITUTE_LEVEL = 50;

    CHomePage(ILoadContext* ctx, CSceneNode* parent);
    ~CHomePage() override;

    void OnCreated() override;
    // Follows the current main player: events, summary, portrait, due red dots.
    void ReInit();

    void RefreshZhanli();
    void RefreshDiamon();
    void RefreshMoney();
    void RefreshLv();
    void RefreshHp();
    void RefreshMp();

    // The entries of "Panel_1" dispatched by their tag: arena, forge, guild, store.
    void OnClick(CWidget* sender);
    void OnShowConsortia(CWidget* sender);
    void OnShowVIP(CWidget* sender);
    void OnShowRanking(CWidget* sender);
    void OnShowEmailPage(CWidget* sender);
    void OnShowWelfarePage(CWidget* sender);
    void OnShowActivityPage(CWidget* sender);
    void OnShowResearchInstitutePage(CWidget* sender);
    void OnShowOptionPage(CWidget* sender);
    void OnShowChongZhiPage(CWidget* sender);
    void OnShowSociality(CWidget* sender);
    void OnHideSociality(CWidget* sender);
    void OnShowFriendsList(CWidget* sender);
    void OnShowBlackList(CWidget* sender);
    void OnShowVengeanceList(CWidget* sender);
    void OnShowAttrPanel(CWidget* sender);
    void OnShowPray(CWidget* sender);
    void OnShowAchievement(CWidget* sender);
    void OnShowMilitaryRank(CWidget* sender);
    void OnShowAmulet(CWidget* sender);
    void OnShowDailyBattle(CWidget* sender);

    // One step of the side panel's slide.
    void Update();

    // Red dots: true lights one (once), false removes it.
    void RefreshInstitutePrompt(bool show);
    void RefreshWelfarePrompt(bool show);
    void RefreshActivityPrompt(bool show);
    // False also stores that no mail is new.
    void RefreshMailPrompt(bool show) override;

    // "New" markers: each call plays one more.
    void XinPray();
    void XinAchievement();
    void XinMilitaryRank();
    void XinVIP();
    void XinHufu();
    void XinPrompt();

    // One step of the notice line: once the label has scrolled out on the left it
    // starts again from the right with the queued notices.
    void Textupdate();
    // Queues the server's notice, five spaces ahead of it, for the line's next wrap, or
    // one wrap later when the next text is already long. Works before the page exists.
    static void TextChange(const std::string& text);

    // The notice line's queue, the process's: the text the label takes at its next
    // wrap, and what came while that was long. Written only by TextChange and the wrap.
    static inline std::string m_ptext;
    static inline std::string temp;

    bool IsSliding() const { return m_trgSlide.IsRegistered(); }

private:
    void OnBuilt() override;
    void OnArena(CWidget* sender);
    void OnForge(CWidget* sender);
    void OnGuild(CWidget* sender);
    void OnStore(CWidget* sender);
    // The one-time guide of an entry on its target screen, recorded with the server.
    void ShowFirstVisitGuide(CUIFrame* target, const char* flag, uint8_t kind);
    // Opens the research of the record in the equipment panel; false when the record
    // names no equipment to show.
    bool ShowResearch();
    CWidget* DotHost(const char* button) const;
    void Marker(CSceneNode* host, float dx, float dy);
    static void HideMarks(CWidget* a, CWidget* b);

    // The length of each notice in temp, oldest first, so a flood drops whole ones.
    static inline std::deque<size_t> s_LaterNotices;

    TClassTrigger<CHomePage> m_trgNotice;
    TRetained<CWidget> m_pSecondLayout;
    TRetained<CWidget> m_pSocialPopup;
    bool m_bSidePanelOpen = false;
    TClassTrigger<CHomePage> m_trgSlide;
    CWidget* m_pSidePanel = nullptr;
    CWidget* m_pPortraitHolder = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pMaxHp = nullptr;
    CTextLabel* m_pMaxMp = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CTextLabel* m_pDiamond = nullptr;
    CTextLabel* m_pMoney = nullptr;
    CWidget* m_pVipButton = nullptr;
    // The side panel's entries the markers flash on, and its toggle, found once: the
    // title and prayer checks flash them every second while a step is due.
    CWidget* m_pPrayButton = nullptr;
    CWidget* m_pAchievementButton = nullptr;
    CWidget* m_pMilitaryButton = nullptr;
    CWidget* m_pHufuButton = nullptr;
    CWidget* m_pSideToggle = nullptr;
    // The two marks of each gate: combat power, level 15, level 50.
    CWidget* m_pGateMarks[3][2] = {};
    CTextLabel* m_pNoticeLabel = nullptr;
    TClassTrigger<CHomePage> m_trgZhanli;
    TClassTrigger<CHomePage> m_trgDiamond;
    TClassTrigger<CHomePage> m_trgMoney;
    TClassTrigger<CHomePage> m_trgLevel;
    TClassTrigger<CHomePage> m_trgHp;
    TClassTrigger<CHomePage> m_trgMp;
    MainPlayerWatch m_Watch;
};
