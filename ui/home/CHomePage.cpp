/*
 * Wires the home tab's buttons to the feature pages and keeps the player's summary, red dots and
 * notice line up to date. OnCreated finds the widgets, loads the side panel and the social pop-up,
 * and starts the notice loop; ReInit then follows whichever player is current, whose events fire
 * the Refresh methods. Gated entries test the same thresholds that hide their marks. The slide and
 * the notice line are timer loops that register their own trigger again for the next step. The
 * queued notices are static, so they can gather before the page is built.
 */
#include "ui/home/CHomePage.h"

#include "uikit/PlaceClone.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "CommonFile/CReference.h"
#include "CommonFile/CStringHelper.h"
#include "CommonFile/Convert.h"
#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/FoldStep.h"
#include "uikit/IMainScreen.h"
#include "uikit/SetLabelNumber.h"
#include "battle/CPlayerCharacter.h"
#include "data/LocalTime.h"
#include "data/SWorkData.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "model/CRewardData.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "model/InstituteData.h"
#include "model/Notice.h"
#include "model/RecordFirstVisit.h"
#include "protocol/GuildMessages.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/NewPlayerPrompt.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/CRonglianPanel.h"
#include "ui/character/ResearchInstitutePage.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CMilitaryRank.h"
#include "ui/home/CPray.h"
#include "ui/home/CVip.h"
#include "ui/social/BlackList.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/CConsortiaPage.h"
#include "ui/social/CEmailHomePage.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/social/CRankingPanel.h"
#include "ui/social/FriendsList.h"
#include "ui/social/VengeanceList.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/CStorePage.h"
#include "ui/store/WelfarePage.h"

#include <numeric>
#include <utility>
#include <vector>

namespace {

const char* const LAYOUT = "zhujiemian/zhujiemian1.csb";
const char* const SECOND_LAYOUT = "zhujiemian/zhujiemian2.csb";
const char* const SOCIAL_LAYOUT = "shejiao/shejiaoliebiao.csb";
const char* const GUIDE_LAYOUT = "xinshouyindao/xinshouyidaozhuye.csb";
const char* const DOT_FX = "liaotianxitong/Fx/xin.csb";

const char* const PANEL = "Panel_1";
const char* const SIDE_PANEL = "Panel_3:Panel_2";
const char* const INSTITUTE_BUTTON = "Button_3";
const char* const WELFARE_BUTTON = "Button_9";
const char* const ACTIVITY_BUTTON = "Button_6";
const char* const MAIL_BUTTON = "Button_8";

// The entries of "Panel_1" that its tags stand for.
constexpr int TAG_ARENA = 0;
constexpr int TAG_FORGE = 1;
constexpr int TAG_GUILD = 3;
constexpr int TAG_STORE = 4;
// Tags 0 to 5 are bound to OnClick, which acts on 0, 1, 3 and 4; the other two fall to its default
// branch and do nothing.
constexpr int ENTRY_TAGS = 6;

// A red dot is the child of its button with this tag.
constexpr int DOT_TAG = 0;
constexpr int DOT_FOREVER = -1;

// The welfare hub's pages asked for their prompts: the level-up rewards and all of them.
constexpr int WELFARE_LEVEL_UP = 3;
constexpr int WELFARE_ANY = 5;
constexpr unsigned char ACTIVITY_OPEN_SERVER = 4;

// Sizes the gem array that ShowResearch hands to SetGemID, so it has to follow the number of holes
// a piece of equipment has.
constexpr int GEM_COUNT = CPropEquipment::HOLE_COUNT;

// A full-screen page of the main screen over its background.
void ShowFull(CUIFrame* frame, unsigned background)
{
    // Both are checked before anything changes, so a page that does not exist never leaves its
    // background behind the current one.
    IMainScreen* main = IMainScreen::Get();
    if (!main || !frame)
        return;
    main->SetBackground(background);
    frame->ShowFullScreen();
}

// Whether the player may start a research: none is running, compared in 64 bits so a
// research long over or far ahead reads as it is.
bool IsInstituteFree(CPlayer& player)
{
    // The end time itself already counts as over: a research ending at 1000 is still running at
    // local time 999 and done at 1000. A research id of 0 means there is none, whatever the end
    // time says.
    const InstituteData* research = player.GetCurInstituteData();
    return player.GetLevel() >= CHomePage::INSTITUTE_LEVEL
        && (research->m_nResearchID == 0 || research->m_nEndTime <= GetLocalTime());
}

} // namespace

// The watch takes the addresses of the triggers, so m_Watch is declared after them: it is
// constructed once they exist and destroyed before they are.
CHomePage::CHomePage(ILoadContext* ctx, CSceneNode* parent)
    : m_trgNotice(this, &CHomePage::Textupdate)
    , m_trgSlide(this, &CHomePage::Update)
    , m_trgZhanli(this, &CHomePage::RefreshZhanli)
    , m_trgDiamond(this, &CHomePage::RefreshDiamon)
    , m_trgMoney(this, &CHomePage::RefreshMoney)
    , m_trgLevel(this, &CHomePage::RefreshLv)
    , m_trgHp(this, &CHomePage::RefreshHp)
    , m_trgMp(this, &CHomePage::RefreshMp)
    , m_Watch({ { PLAYER_EVENT_ATTRS, &m_trgZhanli }, { PLAYER_EVENT_DIAMOND, &m_trgDiamond },
          { PLAYER_EVENT_MONEY, &m_trgMoney }, { PLAYER_EVENT_LEVEL, &m_trgLevel },
          { PLAYER_EVENT_ATTR_0 + CHAR_ATTR_HP, &m_trgHp }, { PLAYER_EVENT_ATTR_0 + CHAR_ATTR_MP, &m_trgMp } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

CHomePage::~CHomePage()
{
    // Withdraws the page as the mail prompt's view, so that no mail prompt is sent to a destroyed
    // page.
    IMailPromptView::Uninstall(this);
}

void CHomePage::OnBuilt()
{
    TScreenFrame::OnBuilt();
    // Installed only after the base class has done its own step, since RefreshMailPrompt looks for
    // its button under the page's node.
    IMailPromptView::Install(this);
}

void CHomePage::OnCreated()
{
    CWidget* root = GetNode();
    CWidget* panel = FindChild<CWidget>(root, PANEL);
    for (int tag = 0; tag < ENTRY_TAGS; ++tag) {
        // Each entry plays its sound when it lets the player through.
        BindButton(panel ? dynamic_cast<CWidget*>(panel->GetChildByTag(tag)) : nullptr,
            [this](CWidget* sender) { OnClick(sender); });
    }

    m_pPortraitHolder = FindChild<CWidget>(panel, "Image_4:Image_7");
    m_pName = FindChild<CTextLabel>(panel, "Text_4");
    m_pLevel = FindChild<CTextLabel>(panel, "Image_4:Text_2_0");
    m_pMaxHp = FindChild<CTextLabel>(panel, "Image_4:LoadingBar_2:Text_6");
    m_pMaxMp = FindChild<CTextLabel>(panel, "Image_4:LoadingBar_3:Text_6_0");
    m_pZhanli = FindChild<CTextLabel>(panel, "Text_1");
    m_pDiamond = FindChild<CTextLabel>(panel, "Image_1:Text_6_0");
    m_pMoney = FindChild<CTextLabel>(panel, "Image_1_0:Text_7");
    // The row is the gate: 0 for the arena, 1 for the guild, 2 for the institute. RefreshZhanli
    // and RefreshLv pick their marks by these numbers, so the order must stay.
    const char* const gateMarks[3][2] = {
        { "Button_1:Image_12_0", "Button_1:Image_11" },
        { "Button_4:Image_12_1", "Button_4:Image_11_0" },
        { "Button_3:Image_12", "Button_3:Image_11_1" },
    };
    for (int gate = 0; gate < 3; ++gate)
        for (int i = 0; i < 2; ++i)
            m_pGateMarks[gate][i] = FindChild<CWidget>(panel, gateMarks[gate][i]);

    // Must come after the labels, the portrait holder and the gate marks are found, because it
    // fills or hides them. The side panel found further down plays no part in it.
    ReInit();

    m_pVipButton = FindChild<CWidget>(panel, "Button_22");
    BindButton(
        panel, "Button_22", [this](CWidget* sender) { OnShowVIP(sender); }, EClickSound::Play);
    BindButton(
        panel, "Button_15", [this](CWidget* sender) { OnShowRanking(sender); }, EClickSound::Play);
    BindButton(
        panel, MAIL_BUTTON, [this](CWidget* sender) { OnShowEmailPage(sender); }, EClickSound::Play);
    BindButton(
        panel, WELFARE_BUTTON, [this](CWidget* sender) { OnShowWelfarePage(sender); }, EClickSound::Play);
    BindButton(
        panel, ACTIVITY_BUTTON, [this](CWidget* sender) { OnShowActivityPage(sender); }, EClickSound::Play);
    // Bound without a click sound: the handler plays it itself once the level gate is passed, so a
    // refused tap only brings the notice.
    BindButton(panel, INSTITUTE_BUTTON, [this](CWidget* sender) { OnShowResearchInstitutePage(sender); });
    BindButton(
        panel, "Button_10", [this](CWidget* sender) { OnShowOptionPage(sender); }, EClickSound::Play);
    BindButton(
        panel, "Button_7", [this](CWidget* sender) { OnShowChongZhiPage(sender); }, EClickSound::Play);
    BindButton(
        panel, "Image_1:Button_13", [this](CWidget* sender) { OnShowChongZhiPage(sender); },
        EClickSound::Play);
    BindButton(
        panel, "Image_1_0:Button_12", [this](CWidget* sender) { OnShowChongZhiPage(sender); },
        EClickSound::Play);

    // Loaded at once: the page's own layout is all its load context waits for.
    TRetained<CSceneNode> second(CLayoutLoader::Load(SECOND_LAYOUT, nullptr));
    // Only the first child of the loaded scene is wanted. The retained member keeps it alive
    // between leaving that scene and joining the page, and the rest goes when the local reference
    // ends.
    m_pSecondLayout = second ? dynamic_cast<CWidget*>(second->GetFirstChild()) : nullptr;
    if (m_pSecondLayout) {
        m_pSecondLayout->RemoveFromParent(false);
        root->AddChild(m_pSecondLayout.Get());
    }
    TRetained<CSceneNode> social(CLayoutLoader::Load(SOCIAL_LAYOUT, nullptr));
    m_pSocialPopup = social ? dynamic_cast<CWidget*>(social->GetFirstChild()) : nullptr;
    if (m_pSocialPopup) {
        m_pSocialPopup->RemoveFromParent(false);
        m_pSocialPopup->SetVisible(false);
        root->AddChild(m_pSocialPopup.Get());
        // The pop-up's own surface closes it; the buttons inside it open the relation lists.
        BindButton(m_pSocialPopup.Get(), [this](CWidget* sender) { OnHideSociality(sender); });
        BindButton(
            m_pSocialPopup.Get(), "Image_1:Button_1", [this](CWidget* sender) { OnShowFriendsList(sender); },
            EClickSound::Play);
        BindButton(
            m_pSocialPopup.Get(), "Image_1:Button_1_0", [this](CWidget* sender) { OnShowBlackList(sender); },
            EClickSound::Play);
        BindButton(
            m_pSocialPopup.Get(), "Image_1:Button_1_0_0_0_0",
            [this](CWidget* sender) { OnShowVengeanceList(sender); }, EClickSound::Play);
    }

    CWidget* side = m_pSecondLayout.Get();
    m_pSidePanel = FindChild<CWidget>(side, SIDE_PANEL);
    m_pPrayButton = FindChild<CWidget>(m_pSidePanel, "Button_2");
    m_pAchievementButton = FindChild<CWidget>(m_pSidePanel, "Button_3");
    m_pMilitaryButton = FindChild<CWidget>(m_pSidePanel, "Button_4_0");
    m_pHufuButton = FindChild<CWidget>(m_pSidePanel, "Button_4_0_0");
    m_pSideToggle = FindChild<CWidget>(side, "Button_1_0");
    // The flag and the width have to agree: closed goes with a width share of 0, so the first tap
    // on the toggle unfolds the panel. The height share is left as the layout gives it.
    m_bSidePanelOpen = false;
    if (m_pSidePanel)
        m_pSidePanel->SetSizePercent({ 0.0f, m_pSidePanel->GetSizePercent().y });
    BindButton(
        side, "Button_1", [this](CWidget* sender) { OnShowAttrPanel(sender); }, EClickSound::Play);
    BindButton(
        side, "Button_1_0", [this](CWidget* sender) { OnShowAttrPanel(sender); }, EClickSound::Play);
    BindButton(
        m_pSidePanel, "Button_2", [this](CWidget* sender) { OnShowPray(sender); }, EClickSound::Play);
    BindButton(
        m_pSidePanel, "Button_3", [this](CWidget* sender) { OnShowAchievement(sender); }, EClickSound::Play);
    BindButton(
        m_pSidePanel, "Button_4_0", [this](CWidget* sender) { OnShowMilitaryRank(sender); },
        EClickSound::Play);
    BindButton(
        m_pSidePanel, "Button_4_0_0", [this](CWidget* sender) { OnShowAmulet(sender); }, EClickSound::Play);
    BindButton(
        m_pSidePanel, "Button_4", [this](CWidget* sender) { OnShowDailyBattle(sender); }, EClickSound::Play);

    BindButton(
        panel, "Button_11", [this](CWidget* sender) { OnShowSociality(sender); }, EClickSound::Play);

    m_pNoticeLabel = FindChild<CTextLabel>(panel, "Image_9:ScrollView_2:Text_3");
    // Starts the notice loop, which Textupdate then keeps going by itself. The check avoids a
    // second registration while a step is still waiting.
    if (!m_trgNotice.IsRegistered())
        IGameHost::Get().Register(NOTICE_FIRST_MS, &m_trgNotice);
}

void CHomePage::ReInit()
{
    // Moves the event triggers to the current main player. Without one the page keeps what it last
    // showed.
    CPlayer* player = m_Watch.Follow();
    if (!player)
        return;
    // These checks only light dots, and LightDot passes over a button that already has one, so
    // calling ReInit again adds no second dot.
    if (IsInstituteFree(*player))
        RefreshInstitutePrompt(true);
    if (WelfarePage::IsShowReceivePrompt(WELFARE_ANY))
        RefreshWelfarePrompt(true);
    if (ActivityPage::IsShowActivityPrompt(ACTIVITY_OPEN_SERVER))
        RefreshActivityPrompt(true);
    // Where nothing has been stored yet the default of true lights the mail dot; it stays due at
    // every login until RefreshMailPrompt(false) stores otherwise.
    if (CSettingsStore::Inst().GetBool(CRewardData::HAS_NEW_EMAIL_KEY, true))
        RefreshMailPrompt(true);

    // The summary is drawn directly here instead of waiting for the player's next change to fire
    // an event.
    RefreshZhanli();
    RefreshDiamon();
    RefreshMoney();

    SetLabelText(m_pName, player->GetPlayerName());
    const SWorkData* work = player->GetWorkData();
    PlaceClone(m_pPortraitHolder, work ? work->Texts[6].c_str() : nullptr, m_pLoadContext);
    RefreshLv();
    RefreshHp();
    RefreshMp();
}

void CHomePage::HideMarks(CWidget* a, CWidget* b)
{
    SetShown(a, false);
    SetShown(b, false);
}

void CHomePage::RefreshZhanli()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint32_t zhanli = player->GetZhanli();
    SetLabelNumber(m_pZhanli, zhanli);
    // The same limit that OnArena tests: at 1499 the marks stay, at 1500 they go and the entry
    // lets the player in.
    if (zhanli >= ARENA_ZHANLI)
        HideMarks(m_pGateMarks[0][0], m_pGateMarks[0][1]);
}

void CHomePage::RefreshDiamon()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pDiamond, player->GetDiamond());
}

void CHomePage::RefreshMoney()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pMoney, player->GetMoney());
}

void CHomePage::RefreshLv()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint16_t level = player->GetLevel();
    SetLabelNumber(m_pLevel, level);
    // A new level can make level-up rewards due, so the hub's page for them is prompted first,
    // then the home button's dot if anything at all can be received. This is skipped while the
    // welfare page does not exist.
    if (WelfarePage* welfare = WelfarePage::Inst()) {
        if (WelfarePage::IsShowReceivePrompt(WELFARE_LEVEL_UP))
            welfare->RefreshReceivePrompt(WELFARE_LEVEL_UP, true);
        if (WelfarePage::IsShowReceivePrompt(WELFARE_ANY))
            RefreshWelfarePrompt(true);
    }
    // The levels are those OnShowConsortia and OnShowResearchInstitutePage test. Reaching level 50
    // satisfies both conditions, so a jump over several levels clears both pairs of marks in one
    // call.
    if (level >= GUILD_LEVEL)
        HideMarks(m_pGateMarks[1][0], m_pGateMarks[1][1]);
    if (level >= INSTITUTE_LEVEL)
        HideMarks(m_pGateMarks[2][0], m_pGateMarks[2][1]);
}

void CHomePage::RefreshHp()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // The maximum comes from the character, not the player. While the player has no character the
    // label keeps its old text.
    if (CPlayerCharacter* character = player ? player->GetCharacter() : nullptr)
        SetLabelNumber(m_pMaxHp, character->GetMaxHp());
}

void CHomePage::RefreshMp()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (CPlayerCharacter* character = player ? player->GetCharacter() : nullptr)
        SetLabelNumber(m_pMaxMp, character->GetMaxMp());
}

// Puts the guide on the target screen as a child, so callers run it before they show that screen.
// A non-zero property under the flag means the guide was already seen and ends the call at once.
void CHomePage::ShowFirstVisitGuide(CUIFrame* target, const char* flag, uint8_t kind)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || player->GetPlayerOnceProperty().GetPropertyValue(flag))
        return;
    // A target screen that does not exist yields no host and therefore no clone, so it takes the
    // same logged way out as a layout that fails to load.
    CWidget* host = target ? target->GetNode() : nullptr;
    CWidget* clone = host ? GetRes(GUIDE_LAYOUT, m_pLoadContext) : nullptr;
    // A guide that cannot be shown is not recorded as seen.
    if (!clone) {
        CLogger::Inst().Print("first-visit guide not shown: %s", flag);
        return;
    }
    host->AddChild(clone);
    // Owned by its widget from here on.
    NewPlayerPrompt* prompt = new NewPlayerPrompt(m_pLoadContext, clone);
    prompt->Refresh(kind);
    prompt->SetVisible(true);
    // Recorded last, once the guide is attached and visible; after a failure above, the flag is
    // still unset and the next visit tries again.
    RecordFirstVisit(*player, flag);
}

void CHomePage::OnClick(CWidget* sender)
{
    // A null sender becomes -1, which matches no entry.
    switch (sender ? sender->GetTag() : -1) {
    case TAG_ARENA:
        OnArena(sender);
        break;
    case TAG_FORGE:
        OnForge(sender);
        break;
    case TAG_GUILD:
        OnGuild(sender);
        break;
    case TAG_STORE:
        OnStore(sender);
        break;
    default:
        break;
    }
}

void CHomePage::OnArena(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    // Tested before the click sound and the background change, so a refused tap leaves the screen
    // as it was apart from the notice.
    if (player->GetZhanli() < ARENA_ZHANLI) {
        WriteNotice("zhanli_not_enough");
        return;
    }
    PlayClickSound();
    if (IMainScreen* main = IMainScreen::Get())
        main->SetBackground(BACKGROUND_FEATURES);
    ShowFirstVisitGuide(COfflinePvPPanel::Inst(), "FirstArena", 9);
    if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
        arena->Show();
}

void CHomePage::OnForge(CWidget*)
{
    PlayClickSound();
    if (IMainScreen* main = IMainScreen::Get())
        main->SetBackground(BACKGROUND_FEATURES);
    ShowFirstVisitGuide(CRonglianPanel::Inst(), "FirstMelting", 5);
    if (CRonglianPanel* forge = CRonglianPanel::Inst())
        forge->Show();
}

void CHomePage::OnGuild(CWidget* sender)
{
    PlayClickSound();
    ShowFirstVisitGuide(CConsortiaList::Inst(), "FirstConsortia", 8);
    OnShowConsortia(sender);
}

// Past the level gate there are three ways on. Guild id 0 means no guild and opens the guild list;
// an id whose guild model is already held opens the guild home; an id without a model has to be
// asked from the server first, and nothing opens until it answers.
void CHomePage::OnShowConsortia(CWidget* sender)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    if (player->GetLevel() < GUILD_LEVEL) {
        WriteNotice("level_not_enough");
        return;
    }
    const uint32_t id = player->GetConsortiaID();
    if (id == 0) {
        if (CConsortiaList* list = CConsortiaList::Inst())
            list->OnShowPage(sender);
        return;
    }
    if (player->GetConsortia()) {
        if (IMainScreen* main = IMainScreen::Get())
            main->SetBackground(BACKGROUND_TITLES);
        if (CConsortiaPage* home = CConsortiaPage::Inst())
            home->ShowConsortia();
        return;
    }
    // The answer builds the guild model and shows the guild home.
    CC2S_QueryConsortiaByID query;
    query.m_nConsortiaID = id;
    player->Send(query);
}

void CHomePage::OnStore(CWidget*)
{
    PlayClickSound();
    ShowFull(CStorePage::Inst(), BACKGROUND_STORE);
}

void CHomePage::OnShowVIP(CWidget*)
{
    ShowFull(CVip::Inst(), BACKGROUND_TITLES);
}

void CHomePage::OnShowRanking(CWidget*)
{
    if (IMainScreen* main = IMainScreen::Get())
        main->SetBackground(BACKGROUND_FEATURES);
    if (CRankingPanel* ranking = CRankingPanel::Inst())
        ranking->Show();
}

void CHomePage::OnShowEmailPage(CWidget*)
{
    // The dot goes out on opening, whether or not single mails are read afterwards, and this also
    // stores that nothing is new.
    RefreshMailPrompt(false);
    if (CEmailHomePage* mail = CEmailHomePage::Inst())
        mail->Show();
}

void CHomePage::OnShowWelfarePage(CWidget*)
{
    if (WelfarePage* welfare = WelfarePage::Inst()) {
        welfare->Refresh();
        welfare->SetVisible(true);
    }
    // Opening the hub is not enough to put its dot out: it stays lit as long as any reward can
    // still be received.
    if (!WelfarePage::IsShowReceivePrompt(WELFARE_ANY))
        RefreshWelfarePrompt(false);
}

void CHomePage::OnShowActivityPage(CWidget*)
{
    if (ActivityPage* activity = ActivityPage::Inst()) {
        // Refreshed before it is shown, so the page comes up with current contents. The dot below
        // follows the same rule as the welfare one and is removed only when no prompt is due.
        activity->Refresh();
        ShowFull(activity, BACKGROUND_TITLES);
    }
    if (!ActivityPage::IsShowActivityPrompt(ACTIVITY_OPEN_SERVER))
        RefreshActivityPrompt(false);
}

void CHomePage::OnShowResearchInstitutePage(CWidget*)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    if (player->GetLevel() < INSTITUTE_LEVEL) {
        WriteNotice("level_not_enough");
        return;
    }
    RefreshInstitutePrompt(false);
    ShowFirstVisitGuide(ResearchInstitutePage::Inst(), "FirstInstitute", 7);
    PlayClickSound();
    // A recorded research takes precedence and opens in the equipment panel. Otherwise, or when
    // its record cannot be displayed, the wizard opens and Refresh(1) puts it back to its first
    // step.
    if (ShowResearch())
        return;
    ResearchInstitutePage* wizard = ResearchInstitutePage::Inst();
    ShowFull(wizard, BACKGROUND_FEATURES);
    if (wizard)
        wizard->Refresh(1);
}

// Rebuilds the researched piece from the player's record just to display it. The caller has
// already made sure that there is a main player.
bool CHomePage::ShowResearch()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    // A copy, so the values used below stay the same even if the player's own record changes
    // during these calls.
    const InstituteData research = *player->GetCurInstituteData();
    // Only the id is tested, not the end time: a finished research whose id is still set opens in
    // the panel too, although IsInstituteFree no longer counts it as running.
    if (research.m_nResearchID == 0)
        return false;
    // Pieces the server left out count as no gem.
    std::vector<std::string> pieces;
    // The gems come as one comma-separated text: "301,342" fills the first two holes and leaves
    // the others at 0. Pieces beyond the number of holes are ignored.
    CStringHelper::Split(research.m_strGems, pieces, ",");
    unsigned short gems[GEM_COUNT] = {};
    for (size_t i = 0; i < pieces.size() && i < GEM_COUNT; ++i)
        gems[i] = Convert::StringTo<unsigned short>(pieces[i]);
    // Template ids are looked up as 16-bit numbers, so only the low half of the recorded value is
    // used.
    CPropTemplate* t
        = CPropTemplate::GetTemplateByID(static_cast<unsigned short>(research.m_nEquipTemplateID & 0xffff));
    // An unknown template, or one that is no equipment, creates nothing; the cast then gives null
    // and the branch below falls back to the wizard. The reference holds the piece while this
    // function works with it.
    CReference<CProp> prop(t && t->IsEquip() ? t->CreateProp() : nullptr);
    auto* equipment = dynamic_cast<CPropEquipment*>(prop.GetPtr());
    CEquipmentInfoPanel* panel = CEquipmentInfoPanel::Inst();
    if (!equipment || !panel) {
        CLogger::Inst().Print("research %llu names no equipment template (%u): the wizard opens",
            static_cast<unsigned long long>(research.m_nResearchID),
            static_cast<unsigned>(research.m_nEquipTemplateID));
        return false;
    }
    // The gems go in before the panel's Refresh, which is given the piece to display.
    equipment->SetGemID(gems);
    panel->Refresh(research.m_nEndTime, equipment);
    panel->SetVisible(true);
    return true;
}

void CHomePage::OnShowOptionPage(CWidget*)
{
    if (IMainScreen* main = IMainScreen::Get())
        main->ShowOptionPage();
}

// Shared by Button_7 and the buttons beside the diamond and money figures. It opens the same page
// as OnStore but leaves the main screen's background alone.
void CHomePage::OnShowChongZhiPage(CWidget*)
{
    if (CStorePage* store = CStorePage::Inst())
        store->ShowFullScreen();
}

void CHomePage::OnShowSociality(CWidget*)
{
    // The same button opens and closes the pop-up, while OnHideSociality only ever closes it.
    if (m_pSocialPopup)
        m_pSocialPopup->SetVisible(!m_pSocialPopup->IsVisible());
}

void CHomePage::OnHideSociality(CWidget*)
{
    if (m_pSocialPopup && m_pSocialPopup->IsVisible())
        m_pSocialPopup->SetVisible(false);
}

void CHomePage::OnShowFriendsList(CWidget*)
{
    if (FriendsList* list = FriendsList::Inst())
        list->Show();
}

void CHomePage::OnShowBlackList(CWidget*)
{
    if (BlackList* list = BlackList::Inst())
        list->Show();
}

void CHomePage::OnShowVengeanceList(CWidget*)
{
    if (VengeanceList* list = VengeanceList::Inst())
        list->Show();
}

void CHomePage::OnShowAttrPanel(CWidget*)
{
    // A tap in mid-slide finds the trigger still registered and only flips the direction: the
    // panel turns round from its present width. The two toggle buttons swap at once, without
    // waiting for the slide to end.
    if (!m_trgSlide.IsRegistered())
        IGameHost::Get().Register(SLIDE_STEP_MS, &m_trgSlide);
    m_bSidePanelOpen = !m_bSidePanelOpen;
    CWidget* side = m_pSecondLayout.Get();
    SetShown(side, "Button_1", m_bSidePanelOpen);
    SetShown(side, "Button_1_0", !m_bSidePanelOpen);
}

void CHomePage::Update()
{
    if (!m_pSidePanel)
        return;
    // Moves the width share one step towards 1 or 0 and leaves the height share as it is. At 0.066
    // a step, a full slide takes 16 steps of 33 ms, about half a second.
    const SPoint percent = m_pSidePanel->GetSizePercent();
    bool more = false;
    const float a = FoldStep(percent.x, m_bSidePanelOpen ? 1.0f : 0.0f, SLIDE_STEP, more);
    // Registered again only while there is way left, so IsSliding turns false once the panel has
    // arrived.
    if (more)
        IGameHost::Get().Register(SLIDE_STEP_MS, &m_trgSlide);
    m_pSidePanel->SetSizePercent({ a, percent.y });
}

void CHomePage::OnShowPray(CWidget*)
{
    ShowFull(CPray::Inst(), BACKGROUND_TITLES);
}

void CHomePage::OnShowAchievement(CWidget*)
{
    ShowFull(CAchievement::Inst(), BACKGROUND_TITLES);
}

void CHomePage::OnShowMilitaryRank(CWidget*)
{
    ShowFull(CMilitaryRank::Inst(), BACKGROUND_TITLES);
}

void CHomePage::OnShowAmulet(CWidget*)
{
    ShowFull(CAmulet::Inst(), BACKGROUND_AMULET);
}

void CHomePage::OnShowDailyBattle(CWidget*)
{
    if (CDailyBattlePanel* daily = CDailyBattlePanel::Inst())
        daily->SetVisible(true);
}

CWidget* CHomePage::DotHost(const char* button) const
{
    // Searched anew on each call, by the button's path under the page's node, so no pointer has to
    // be kept for the dots.
    return FindChild<CWidget>(FindChild<CWidget>(GetNode(), PANEL), button);
}

namespace {

// Whether a dot is lit is a question, not a lookup the layout must answer.
CSceneNode* FindDot(CWidget* button)
{
    if (button)
        for (CSceneNode* child : button->GetChildren())
            if (child->GetTag() == DOT_TAG)
                return child;
    return nullptr;
}

// The effect itself takes the tag, so a missing effect leaves the button's own
// children alone.
void LightDot(CWidget* button)
{
    // The tagged child is the only record that a dot is lit. Without this test each prompt would
    // stack another endless effect on the button, and RemoveDot takes away just one.
    if (!button || FindDot(button))
        return;
    if (CSceneNode* dot = CFxManager::Inst()->PlayFx(DOT_FX, button, DOT_FOREVER, nullptr))
        dot->SetTag(DOT_TAG);
}

void RemoveDot(CWidget* button)
{
    if (CSceneNode* dot = FindDot(button))
        dot->RemoveFromParent(true);
}

void SetDot(CWidget* button, bool show)
{
    if (show)
        LightDot(button);
    else
        RemoveDot(button);
}

} // namespace

void CHomePage::RefreshInstitutePrompt(bool show)
{
    SetDot(DotHost(INSTITUTE_BUTTON), show);
}

void CHomePage::RefreshWelfarePrompt(bool show)
{
    SetDot(DotHost(WELFARE_BUTTON), show);
}

void CHomePage::RefreshActivityPrompt(bool show)
{
    SetDot(DotHost(ACTIVITY_BUTTON), show);
}

void CHomePage::RefreshMailPrompt(bool show)
{
    SetDot(DotHost(MAIL_BUTTON), show);
    // Lighting the dot stores nothing. Removing it writes the flag and flushes at once, so that
    // ReInit does not light the dot again at the next login.
    if (show)
        return;
    CSettingsStore& settings = CSettingsStore::Inst();
    settings.SetBool(CRewardData::HAS_NEW_EMAIL_KEY, false);
    settings.Flush();
}

void CHomePage::Marker(CSceneNode* host, float dx, float dy)
{
    // The host is null when its layout or button was not found, so the callers below need no check
    // of their own.
    if (!host)
        return;
    CFxManager::Inst()->PlayMark(DOT_FX, host, { dx, dy });
}

void CHomePage::XinPray()
{
    Marker(m_pPrayButton, 10.0f, 20.0f);
}

void CHomePage::XinAchievement()
{
    Marker(m_pAchievementButton, 10.0f, 20.0f);
}

void CHomePage::XinMilitaryRank()
{
    Marker(m_pMilitaryButton, 10.0f, 20.0f);
}

void CHomePage::XinHufu()
{
    Marker(m_pHufuButton, 10.0f, 20.0f);
}

void CHomePage::XinVIP()
{
    Marker(m_pVipButton, 10.0f, 20.0f);
}

void CHomePage::XinPrompt()
{
    // Sits on Button_1_0, the toggle that is shown while the side panel is folded and its own
    // entries are out of sight.
    Marker(m_pSideToggle, 10.0f, 30.0f);
}

void CHomePage::TextChange(const std::string& text)
{
    // The five spaces part each notice from the one before it.
    const std::string notice = "     " + text;
    // The length is tested before the notice is added: a text of exactly 200 bytes still takes it
    // whole and may end up far longer, and only the notice after that goes to temp.
    if (m_ptext.size() <= NOTICE_SHORT_BYTES) {
        m_ptext += notice;
        return;
    }
    // temp is public: text written there other than here counts as one notice.
    if (std::accumulate(s_LaterNotices.begin(), s_LaterNotices.end(), size_t { 0 }) != temp.size())
        s_LaterNotices.assign(temp.empty() ? 0 : 1, temp.size());
    size_t dropped = 0;
    // With notices of 900, 700 and 300 bytes waiting, a new one of 250 would make 2150, so the 900
    // is dropped and 1250 remain. A single notice above the limit empties the queue and is still
    // kept whole.
    while (!s_LaterNotices.empty() && temp.size() + notice.size() > NOTICE_LATER_BYTES) {
        temp.erase(0, s_LaterNotices.front());
        s_LaterNotices.pop_front();
        ++dropped;
    }
    if (dropped > 0)
        CLogger::Inst().Print("notice line: %zu older notices dropped to keep the queue within %zu bytes", dropped,
            NOTICE_LATER_BYTES);
    temp += notice;
    // The recorded length includes the five leading spaces, just as they stand in temp, so the
    // lengths add up to its size.
    s_LaterNotices.push_back(notice.size());
}

void CHomePage::Textupdate()
{
    if (m_pNoticeLabel) {
        const float x = m_pNoticeLabel->GetPositionX();
        const float w = m_pNoticeLabel->GetContentSize().width;
        // The label is out once its position is more than its own width left of zero. One 300 wide
        // starting at 500 moves 401 times by 2, to -302, and wraps on the next call, after about 8
        // seconds.
        if (x < -w) {
            // Scrolled out on the left: the queued notices start from the right.
            m_pNoticeLabel->SetPositionX(NOTICE_START_X);
            m_pNoticeLabel->SetString(m_ptext);
            // What waited in temp becomes the text for the next wrap. A moved-from string has no
            // guaranteed content, so temp is cleared explicitly, and its lengths go with it to
            // keep both in step.
            m_ptext = std::move(temp);
            temp.clear();
            s_LaterNotices.clear();
        } else {
            m_pNoticeLabel->SetPositionX(x - NOTICE_STEP_X);
        }
    }
    // Registered again on every path, even without a label, because nothing else keeps the line
    // moving after OnCreated has started it. With no notice queued the label runs on with an empty
    // text until the next wrap.
    IGameHost::Get().Register(NOTICE_STEP_MS, &m_trgNotice);
}
