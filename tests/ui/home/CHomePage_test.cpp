/*
 * Drives a real home page with clicks, stepped time and hand-built server messages, and checks
 * what comes out: label texts, red dots, bytes sent, notices, click sounds and the screens opened.
 * BuildHome creates the page and throws away what construction produced, so later assertions see
 * the effects of the test's own steps. TakeNotices, TakeClickSounds and SentBytes hand over what
 * has gathered and empty it, so where they stand between clicks matters. Notice texts wait in two
 * static strings of the page, which outlive a single test. Another player comes in through SignIn,
 * followed by ReInit or a newly built page.
 */
#include "ui/home/CHomePage.h"

#include "HomeFixture.h"

#include "uikit/FindChild.h"
#include "battle/CPlayerCharacter.h"
#include "data/LocalTime.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CRewardData.h"
#include "model/IMailPromptView.h"
#include "protocol/ArenaMessages.h"
#include "protocol/FixedText.h"
#include "protocol/GenericMessages.h"
#include "protocol/GuildMessages.h"
#include "protocol/OptionMessages.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/character/ResearchInstitutePage.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CMilitaryRank.h"
#include "ui/home/CPray.h"
#include "ui/home/CVIPpage.h"
#include "ui/home/CVip.h"
#include "ui/social/CConsortiaList.h"
#include "ui/social/COfflinePvPPanel.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/CStorePage.h"
#include "ui/store/WelfarePage.h"

#include <functional>

namespace {

// Unsigned, so the tables below cast it to int64_t before multiplying by a negative count; -30 *
// DAY_MS would wrap to a huge positive number.
constexpr uint64_t DAY_MS = 86400000ull;
const char* const NOTICE_LABEL = "Panel_1:Image_9:ScrollView_2:Text_3";

// The lookup helpers work on the page BuildHome made last, so a test that builds several pages is
// dealing with the newest one.
class HomePageTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // The notice queue is the process's; each test starts with an empty one.
        CHomePage::m_ptext.clear();
        // The second static queue holds notices that wait one wrap longer. Text left here would
        // move into the line during another test.
        CHomePage::temp.clear();
    }

    // Empties the three recorders after construction. Screens a test builds before this call have
    // their output discarded too, so anything worth checking from them must be read first.
    CHomePage* BuildHome()
    {
        m_pHome = Build<CHomePage>();
        TakeNotices();
        SentBytes();
        TakeClickSounds();
        return m_pHome;
    }

    // A path names one child per level, separated by colons, starting below the page's root. Entry
    // starts below Panel_1 and Side below "cebian".
    CWidget* Widget(const char* path) const { return FindChild<CWidget>(m_pHome->GetNode(), path); }
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the whole lookup.
    CWidget* Entry(const char* name) const { return Widget((std::string("Panel_1:") + name).c_str()); }
    CWidget* Side(const char* path) const { return FindChild<CWidget>(Widget("cebian"), path); }
    CTextLabel* Label(const char* path) const { return FindChild<CTextLabel>(m_pHome->GetNode(), path); }

    // Red dots are recognised by tag 0 alone. The "xin" markers carry the tag -1 and are not
    // counted, nor are a button's own images as long as their tags are not 0.
    static int Dots(const CSceneNode* button)
    {
        int n = 0;
        for (const CSceneNode* c : button->GetChildren())
            n += c->GetTag() == 0 ? 1 : 0;
        return n;
    }

    // The first-visit record the server is sent for a flag.
    static std::string VisitRecord(const char* flag)
    {
        // The name sits in a fixed-width field padded with zeros, so a record has the same length
        // for any flag and can be compared as a whole byte string.
        CC2S_ChangeOnceProperty request;
        SetFixedText(request.m_szName, flag);
        request.m_nValue = 1;
        return Bytes(request);
    }

    // The server's notice, as the generic answer to request type 59 carries it.
    void Notice(const std::string& text)
    {
        // The request type goes in at offset 4 and a byte of 1 at offset 6; the text follows
        // directly behind the fixed structure and ends with a NUL. That NUL is added as
        // std::string(1, '\0') because appending a "\0" literal would add nothing.
        CMessageBody body(sizeof(CS2C_ResponseMsg));
        body.Put<unsigned short>(4, 59).Put<unsigned char>(6, 1);
        Receive<CS2C_ResponseMsg>(std::string(body) + text + std::string(1, '\0'));
    }

    // Steps until the label wraps; false when it does not within a limit.
    bool ScrollToWrap()
    {
        // The position is tested before each step, since the label wraps on the step after the one
        // that took it wholly past the left edge. A label at exactly minus its width is not out
        // yet. The result is true only if that next step lands exactly on the start position.
        CTextLabel* label = Label(NOTICE_LABEL);
        for (int i = 0; i < 100000; ++i) {
            const bool out = label->GetPositionX() < -label->GetContentSize().width;
            Wheel(CHomePage::NOTICE_STEP_MS);
            if (out)
                return label->GetPositionX() == CHomePage::NOTICE_START_X;
        }
        return false;
    }

    // Null until BuildHome runs, and the helpers use it unchecked. Once the page's node has been
    // removed from its parent the pointer must not be used until the next BuildHome.
    CHomePage* m_pHome = nullptr;
};

TEST_F(HomePageTest, TheLayoutsHoldEveryWidgetTheHomeScreensLookUp)
{
    BuildHome();
    Build<CPray>();
    Build<CAchievement>();
    Build<CMilitaryRank>();
    Build<CVip>();
    // Comes after the screens are built, so that the lookups they make on construction have taken
    // place.
    ExpectLayoutComplete();
    ASSERT_NE(Side("Panel_3:Panel_2"), nullptr);
    ASSERT_NE(Widget("shejiaoliebiao"), nullptr);
    ASSERT_NE(Label(NOTICE_LABEL), nullptr);
    ASSERT_NE(CVIPpage::Inst(), nullptr);
    // Every emblem in its page's strip.
    const std::pair<CUIFrame*, const char*> strips[] = {
        { CAchievement::Inst(), CTitleTrack::RANK_PAGE.Strip },
        { CMilitaryRank::Inst(), CTitleTrack::RANK_PAGE.Strip },
        { CVip::Inst(), CVip::PAGE.Strip },
    };
    // The count is compared with the constant the title track works with, so a strip that gains or
    // loses an emblem in the layout fails here.
    for (const auto& strip : strips)
        EXPECT_EQ(ChildNames(Find(strip.first, strip.second)).size(), size_t(CTitleTrack::EMBLEMS));
}

TEST_F(HomePageTest, TheSummaryShowsThePlayerAndFollowsItsEvents)
{
    BuildHome();
    CPlayerCharacter* character = Player()->GetCharacter();
    EXPECT_EQ(Label("Panel_1:Text_4")->GetString(), "Hero");
    EXPECT_EQ(Label("Panel_1:Image_4:Text_2_0")->GetString(), "1");
    EXPECT_EQ(
        Label("Panel_1:Image_4:LoadingBar_2:Text_6")->GetString(), std::to_string(character->GetMaxHp()));
    EXPECT_EQ(
        Label("Panel_1:Image_4:LoadingBar_3:Text_6_0")->GetString(), std::to_string(character->GetMaxMp()));
    EXPECT_EQ(Label("Panel_1:Text_1")->GetString(), std::to_string(Player()->GetZhanli()));
    EXPECT_EQ(Label("Panel_1:Image_1:Text_6_0")->GetString(), "500");
    EXPECT_EQ(Label("Panel_1:Image_1_0:Text_7")->GetString(), "700");
    // The profession's portrait, at the holder's anchor.
    CWidget* holder = Widget("Panel_1:Image_4:Image_7");
    ASSERT_EQ(holder->GetChildrenCount(), 1u);
    EXPECT_EQ(holder->GetFirstChild()->GetName(), "work1");

    // Only the player is changed and the page is not told, so the new texts can have arrived only
    // through the player's events: 500 + 25 = 525 and 700 - 100 = 600. Level 16 lies between the
    // guild's gate at 15 and the institute's at 50.
    Player()->ModifyDiamond(25);
    Player()->ModifyMoney(-100);
    Player()->SetLevel(16);
    EXPECT_EQ(Label("Panel_1:Image_1:Text_6_0")->GetString(), "525");
    EXPECT_EQ(Label("Panel_1:Image_1_0:Text_7")->GetString(), "600");
    EXPECT_EQ(Label("Panel_1:Image_4:Text_2_0")->GetString(), "16");
    // Level 15 passes the guild's gate: its marks go, the institute's stay.
    EXPECT_FALSE(Widget("Panel_1:Button_4:Image_12_1")->IsVisible());
    EXPECT_FALSE(Widget("Panel_1:Button_4:Image_11_0")->IsVisible());
    EXPECT_TRUE(Widget("Panel_1:Button_3:Image_12")->IsVisible());
}

TEST_F(HomePageTest, EveryReInitFollowsTheCurrentPlayerOnceAndKeepsWhatWasShown)
{
    BuildHome();
    for (int i = 0; i < 3; ++i)
        m_pHome->ReInit();
    Player()->ModifyDiamond(1);
    EXPECT_EQ(Label("Panel_1:Image_1:Text_6_0")->GetString(), "501");
    // Repeated initialisation must not stack portraits: three more ReInit calls still leave one
    // child in the holder.
    EXPECT_EQ(Widget("Panel_1:Image_4:Image_7")->GetChildrenCount(), 1u);

    // A stronger first character leaves its gates passed and its dots lit.
    m_pHome->RefreshWelfarePrompt(true);
    // Level 20 is past the guild's gate, so its marks are hidden before the player is replaced by
    // one at level 1.
    Player()->SetLevel(20);
    SignIn(Account().Diamonds(3));
    // SignIn alone changes the player; this call makes the page read the new one and listen to it.
    // The later change from 3 to 7 diamonds shows that the new player's events arrive.
    m_pHome->ReInit();
    EXPECT_EQ(Label("Panel_1:Image_1:Text_6_0")->GetString(), "3");
    EXPECT_EQ(Label("Panel_1:Image_4:Text_2_0")->GetString(), "1");
    // The new player is at level 1, below the gate of 15, yet the mark stays hidden: ReInit does
    // not bring back marks that were taken away.
    EXPECT_FALSE(Widget("Panel_1:Button_4:Image_12_1")->IsVisible());
    EXPECT_EQ(Dots(Entry("Button_9")), 1);
    Player()->ModifyDiamond(4);
    EXPECT_EQ(Label("Panel_1:Image_1:Text_6_0")->GetString(), "7");
}

TEST_F(HomePageTest, TheArenaOpensFromCombatPower1500WithItsGuideOnce)
{
    COfflinePvPPanel* arena = Build<COfflinePvPPanel>();
    BuildHome();
    CWidget* button = Entry("Button_1");
    // What the arena's root holds of its own.
    const size_t own = arena->GetNode()->GetChildrenCount();
    // The request expected from an admitted click, built here so that it can be compared byte for
    // byte.
    CC2S_OfflinePvPRankingList ranking;
    ranking.m_nCount = 30;
    const std::string rankingBytes = Bytes(ranking);
    // One point below the gate. A refused click leaves a notice and nothing else: no sound, no
    // bytes, no background, no guide, and the mark stays.
    SetZhanli(1499);
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(TakeNotices(), "low combat power\n");
    EXPECT_EQ(TakeClickSounds(), 0);
    EXPECT_EQ(SentBytes(), "");
    EXPECT_TRUE(m_pMain->Backgrounds.empty());
    EXPECT_EQ(arena->GetNode()->GetChildrenCount(), own);
    EXPECT_TRUE(Widget("Panel_1:Button_1:Image_12_0")->IsVisible());

    // The marks go as soon as the combat power reaches the gate, before anything is clicked.
    SetZhanli(1500);
    EXPECT_FALSE(Widget("Panel_1:Button_1:Image_12_0")->IsVisible());
    EXPECT_FALSE(Widget("Panel_1:Button_1:Image_11")->IsVisible());
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(TakeNotices(), "");
    EXPECT_EQ(TakeClickSounds(), 1);
    EXPECT_EQ(m_pMain->Backgrounds, std::vector<unsigned>({ CHomePage::BACKGROUND_FEATURES }));
    // The guide waits on the arena's own root, filled for the arena.
    ASSERT_EQ(arena->GetNode()->GetChildrenCount(), own + 1);
    EXPECT_EQ(
        FindChild<CTextLabel>(arena->GetNode()->GetChildren().back(), "Text_1_0")->GetString(), "Arena");
    // The order is fixed: the first-visit record goes out before the ranking request. The flag is
    // also set on the local player at once, with no answer from the server, and that keeps the
    // next click from repeating the visit.
    EXPECT_EQ(SentBytes(), VisitRecord("FirstArena") + rankingBytes);
    EXPECT_TRUE(Player()->GetPlayerOnceProperty().GetPropertyValue("FirstArena"));

    // The second click asks for the ranking again but sends no visit record and adds no second
    // guide.
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(arena->GetNode()->GetChildrenCount(), own + 1);
    EXPECT_EQ(SentBytes(), rankingBytes);
}

TEST_F(HomePageTest, TheGuildRecordsItsVisitBeforeTheLevelGateAndAsksForAGuildNotLoaded)
{
    CConsortiaList* guilds = Build<CConsortiaList>();
    // The list's own layout, then the guide the first visit adds.
    const size_t layout = guilds->GetNode()->GetChildrenCount();
    BuildHome();
    CWidget* button = Entry("Button_4");
    ASSERT_EQ(button->GetTag(), 3);
    // The player is still at level 1. Unlike the arena, this entry plays its sound, adds the guide
    // and sends the visit record first, and only then refuses with the notice.
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(TakeClickSounds(), 1);
    EXPECT_EQ(guilds->GetNode()->GetChildrenCount(), layout + 1);
    const std::string visit = VisitRecord("FirstConsortia");
    // The 14 letters, the NUL and zeros to the value byte.
    EXPECT_EQ(visit.substr(4, 23), std::string("FirstConsortia") + std::string(9, '\0'));
    // The name field takes bytes 4 to 26, which is 23 bytes, so the value byte follows at 27.
    EXPECT_EQ(visit[27], '\1');
    EXPECT_EQ(SentBytes(), visit);
    EXPECT_EQ(TakeNotices(), "low level\n");

    // Exactly the gate's level, with the visit already recorded, so that the bytes sent are the
    // guild query alone.
    PlayerBlock member = Account().Level(15).OnceFlags(Visited("FirstConsortia"));
    member.Record().m_nConsortiaID = 77;
    SignIn(member);
    m_pHome->ReInit();
    CC2S_QueryConsortiaByID query;
    query.m_nConsortiaID = 77;
    // No answer arrives between the two clicks, so the guild stays unloaded and the query has to
    // go out again each time.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(SentBytes(), Bytes(query)) << i;
        EXPECT_EQ(TakeNotices(), "");
    }
    EXPECT_EQ(guilds->GetNode()->GetChildrenCount(), layout + 1);
}

TEST_F(HomePageTest, EachGateNoticeIsItsRefusalTextAlone)
{
    // Texts that would say what a gate needs are not the notice's, even when the
    // dictionary has them.
    AddTexts({ { "gate_level_needed", "(level %d needed)" }, { "gate_zhanli_needed", "(%s%n power)" } });
    Build<COfflinePvPPanel>();
    Build<CConsortiaList>();
    Build<ResearchInstitutePage>();
    BuildHome();
    // One below the arena's gate. The level stays at 1, which is below the gates of both the guild
    // and the institute.
    SetZhanli(1499);
    struct SCase
    {
        const char* Entry;
        const char* Notice;
    };
    const SCase cases[] = {
        { "Button_1", "low combat power\n" },
        { "Button_4", "low level\n" },
        { "Button_3", "low level\n" },
    };
    for (const SCase& c : cases) {
        EXPECT_TRUE(Click(Entry(c.Entry))) << c.Entry;
        EXPECT_EQ(TakeNotices(), c.Notice) << c.Entry;
    }
    // The guild click has sent its visit record although it was refused; the bytes are not part of
    // this check and are dropped.
    SentBytes();
    // The dictionary keeps its texts for the process: the other tests read none.
    AddTexts({ { "gate_level_needed", "" }, { "gate_zhanli_needed", "" } });
}

TEST_F(HomePageTest, TheInstituteOpensTheResearchOrTheWizardFromLevel50)
{
    ResearchInstitutePage* wizard = Build<ResearchInstitutePage>();
    CEquipmentInfoPanel* panel = Build<CEquipmentInfoPanel>();
    BuildHome();
    CWidget* button = Entry("Button_3");
    // Refused at level 1: the notice appears with no sound and no page.
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(TakeNotices(), "low level\n");
    EXPECT_EQ(TakeClickSounds(), 0);
    EXPECT_EQ(m_pMain->GetCurPage(), nullptr);

    struct SCase
    {
        const char* name;
        uint64_t research;
        // Sent as 32 bits, of which the low 16 name the template: 0x10000 + 10100 is 75636, and
        // its low 16 bits are 10100 again.
        uint32_t equipment;
        // A comma-separated list that may be empty or shorter than the weapon's holes; neither
        // keeps the panel from opening.
        const char* gems;
        // True when the entry opens the equipment panel on the research, false when it falls back
        // to the wizard page. The panel needs both a research ID other than 0 and a template that
        // is equipment.
        bool panel;
    };
    // 10100 is a sample weapon, 101 a material; the server may send any of them.
    const SCase cases[] = {
        { "no research", 0, 0, "", false },
        { "a research of a weapon", 5, 10100, "1,2,3,4,5", true },
        { "fewer gems than holes", 5, 10100, "7", true },
        { "the template's low 16 bits name the weapon", 5, 0x10000u + 10100, "", true },
        { "an unknown template", 5, 999, "1,2,3,4,5", false },
        { "a template that is no equipment", 5, 101, "", false },
    };
    for (const SCase& c : cases) {
        InstituteData research;
        research.m_nResearchID = c.research;
        research.m_nEquipTemplateID = c.equipment;
        research.m_strGems = c.gems;
        // Over since yesterday, so a dot is due in every case, whether or not there is a research.
        research.m_nEndTime = GetLocalTime() - DAY_MS;
        // The recorded visit keeps the first-visit guide out of the cases.
        SignIn(Account().Level(50).Institute(research).OnceFlags(Visited("FirstInstitute")));
        m_pHome->ReInit();
        // Page, backgrounds, panel and sounds are reset by hand, because all of them carry over
        // from one case to the next; a wizard or panel left open could make the next case pass or
        // fail wrongly.
        m_pMain->ShowFullScreenPage(nullptr);
        m_pMain->Backgrounds.clear();
        panel->SetVisible(false);
        TakeClickSounds();
        // No research running at level 50 lights the dot; the entry takes it away.
        EXPECT_EQ(Dots(button), 1) << c.name;

        ASSERT_TRUE(Click(button)) << c.name;
        EXPECT_EQ(TakeNotices(), "") << c.name;
        EXPECT_EQ(TakeClickSounds(), 1) << c.name;
        EXPECT_EQ(Dots(button), 0) << c.name;
        EXPECT_EQ(panel->IsVisible(), c.panel) << c.name;
        // The panel opens over the home screen and leaves no full-screen page current, and so sets
        // no background either. The wizard becomes the current page and brings its background
        // along.
        EXPECT_EQ(m_pMain->GetCurPage(), c.panel ? nullptr : wizard) << c.name;
        EXPECT_EQ(m_pMain->Backgrounds,
            c.panel ? std::vector<unsigned>() : std::vector<unsigned>({ CHomePage::BACKGROUND_FEATURES }))
            << c.name;
    }
}

TEST_F(HomePageTest, TheInstituteDotFollowsTheResearchEndInSixtyFourBits)
{
    struct SCase
    {
        const char* name;
        uint16_t level;
        uint64_t research;
        // Milliseconds from now, negative for the past. Thirty days are 2592000000 ms, more than
        // the 2147483647 a signed 32-bit number holds; cut to 32 bits, -2592000000 would turn into
        // +1702967296 and the ended research would look unfinished.
        int64_t endFromNow;
        bool dot;
    };
    // A difference taken in 32 bits would read 30 days ago as running and 30 days
    // ahead as over.
    const SCase cases[] = {
        { "no research", 50, 0, 0, true },
        { "below level 50", 49, 0, 0, false },
        { "running for an hour", 50, 9, 3600000, false },
        { "ended an hour ago", 50, 9, -3600000, true },
        { "ended 30 days ago", 50, 9, -30 * static_cast<int64_t>(DAY_MS), true },
        { "due in 30 days", 50, 9, 30 * static_cast<int64_t>(DAY_MS), false },
    };
    for (const SCase& c : cases) {
        InstituteData research;
        research.m_nResearchID = c.research;
        research.m_nEquipTemplateID = 10100;
        // Added as signed numbers because the offset can be negative, then turned back into the
        // unsigned type of the field.
        research.m_nEndTime = static_cast<uint64_t>(static_cast<int64_t>(GetLocalTime()) + c.endFromNow);
        SignIn(Account().Level(c.level).Institute(research));
        // A new page for each case, so the dot comes from what the page works out while it is
        // built and not from an earlier state.
        BuildHome();
        EXPECT_EQ(Dots(Entry("Button_3")), c.dot ? 1 : 0) << c.name;
        // The button's own two images come first.
        if (c.dot) {
            EXPECT_EQ(Entry("Button_3")->GetChildAt(2)->GetTag(), 0) << c.name;
        }
        // Ends this page before the next one is built, so two home pages do not stand in the scene
        // together.
        m_pHome->GetNode()->RemoveFromParent();
    }
}

TEST_F(HomePageTest, RedDotsAreLitOnceAndTheMailDotFollowsTheStoredFlag)
{
    // No stored flag counts as new mail.
    BuildHome();
    CWidget* mail = Entry("Button_8");
    // Lit straight after construction, because a missing flag is read as true.
    EXPECT_EQ(Dots(mail), 1);
    for (int i = 0; i < 2; ++i)
        m_pHome->RefreshWelfarePrompt(true);
    EXPECT_EQ(Dots(Entry("Button_9")), 1);
    m_pHome->RefreshWelfarePrompt(false);
    EXPECT_EQ(Dots(Entry("Button_9")), 0);
    m_pHome->RefreshActivityPrompt(true);
    EXPECT_EQ(Dots(Entry("Button_6")), 1);

    ASSERT_TRUE(Click(mail));
    EXPECT_EQ(Dots(mail), 0);
    // The default of true makes this fail if the click stored nothing, and not only if it stored
    // the wrong value.
    EXPECT_FALSE(CSettingsStore::Inst().GetBool(CRewardData::HAS_NEW_EMAIL_KEY, true));
    // Without a dot the flag is stored all the same.
    CSettingsStore::Inst().SetBool(CRewardData::HAS_NEW_EMAIL_KEY, true);
    ASSERT_TRUE(Click(mail));
    EXPECT_FALSE(CSettingsStore::Inst().GetBool(CRewardData::HAS_NEW_EMAIL_KEY, true));
    // The mail model reaches the page while it exists.
    ASSERT_EQ(IMailPromptView::Get(), m_pHome);
    // Lights the dot without storing the flag. The flag is still false from the click above, which
    // is why the page built at the end shows no dot.
    IMailPromptView::Get()->RefreshMailPrompt(true);
    EXPECT_EQ(Dots(mail), 1);
    m_pHome->GetNode()->RemoveFromParent();
    // The page withdraws itself as the view when it goes, so the mail model is not left with a
    // pointer to a page that is gone.
    EXPECT_EQ(IMailPromptView::Get(), nullptr);

    // A later page reads the flag the mailbox stored.
    BuildHome();
    EXPECT_EQ(Dots(Entry("Button_8")), 0);
}

TEST_F(HomePageTest, MarkersPlayOnceEachTimeAtTheirOffsets)
{
    BuildHome();
    struct SCase
    {
        const char* name;
        std::function<void()> play;
        // Functions rather than pointers, so a widget is looked up when its case runs.
        std::function<CWidget*()> host;
        // Height above the host's anchor point; the sideways offset is 10 in all the cases.
        float dy;
    };
    const SCase cases[] = {
        { "prayer", [this] { m_pHome->XinPray(); }, [this] { return Side("Panel_3:Panel_2:Button_2"); }, 20 },
        { "achievement", [this] { m_pHome->XinAchievement(); },
            [this] { return Side("Panel_3:Panel_2:Button_3"); }, 20 },
        { "military", [this] { m_pHome->XinMilitaryRank(); },
            [this] { return Side("Panel_3:Panel_2:Button_4_0"); }, 20 },
        { "amulet", [this] { m_pHome->XinHufu(); }, [this] { return Side("Panel_3:Panel_2:Button_4_0_0"); },
            20 },
        { "vip", [this] { m_pHome->XinVIP(); }, [this] { return Entry("Button_22"); }, 20 },
        { "side toggle", [this] { m_pHome->XinPrompt(); }, [this] { return Side("Button_1_0"); }, 30 },
    };
    for (const SCase& c : cases) {
        CWidget* host = c.host();
        c.play();
        c.play();
        // Two plays give two markers. Unlike red dots, markers are not merged while one is still
        // there.
        ASSERT_EQ(CountChildren(host, "xin"), 2) << c.name;
        const SPoint anchor = host->GetAnchorPointInPoints();
        // Goes over all the children of the host, not just the markers, so it relies on these
        // buttons having no children of their own.
        for (const CSceneNode* fx : host->GetChildren()) {
            EXPECT_EQ(fx->GetTag(), -1) << c.name;
            EXPECT_FLOAT_EQ(fx->GetPositionX(), anchor.x + 10.0f) << c.name;
            EXPECT_FLOAT_EQ(fx->GetPositionY(), anchor.y + c.dy) << c.name;
        }
    }
    // Each lasts its timeline, half a second.
    Frames(31);
    for (const SCase& c : cases)
        EXPECT_EQ(CountChildren(c.host(), "xin"), 0) << c.name;
}

TEST_F(HomePageTest, TheSidePanelSlidesOpenInSixteenStepsAndTurnsBackMidway)
{
    BuildHome();
    CWidget* panel = Side("Panel_3:Panel_2");
    CWidget* open = Side("Button_1_0");
    CWidget* close = Side("Button_1");
    EXPECT_FLOAT_EQ(panel->GetSizePercent().x, 0.0f);
    EXPECT_FALSE(close->IsVisible());

    ASSERT_TRUE(Click(open));
    EXPECT_EQ(TakeClickSounds(), 1);
    EXPECT_TRUE(close->IsVisible());
    EXPECT_FALSE(open->IsVisible());
    // One millisecond short of the first step, so nothing may move. The buttons have already
    // changed places, at the click itself.
    Wheel(CHomePage::SLIDE_STEP_MS - 1);
    EXPECT_FLOAT_EQ(panel->GetSizePercent().x, 0.0f);
    // The first pass adds the missing millisecond and so completes step one; the others add a full
    // step each. After fifteen steps the panel is still sliding and the sixteenth ends it.
    for (int step = 1; step <= 15; ++step)
        Wheel(step == 1 ? 1 : CHomePage::SLIDE_STEP_MS);
    EXPECT_NEAR(panel->GetSizePercent().x, 15 * CHomePage::SLIDE_STEP, 1e-5);
    EXPECT_TRUE(m_pHome->IsSliding());
    Wheel(CHomePage::SLIDE_STEP_MS);
    EXPECT_FLOAT_EQ(panel->GetSizePercent().x, 1.0f);
    EXPECT_FALSE(m_pHome->IsSliding());
    // The percentage is the panel's share of its holder's width.
    EXPECT_FLOAT_EQ(panel->GetContentSize().width, panel->GetParent()->GetContentSize().width);

    // Two quick clicks: the panel starts to close, turns back and ends open; one
    // trigger all along, so the speed stays.
    ASSERT_TRUE(Click(close));
    // One long interval counts as three steps; time that covers several steps is not lost.
    Wheel(CHomePage::SLIDE_STEP_MS * 3);
    EXPECT_NEAR(panel->GetSizePercent().x, 1.0f - 3 * CHomePage::SLIDE_STEP, 1e-5);
    ASSERT_TRUE(Click(open));
    EXPECT_TRUE(close->IsVisible());
    Wheel(CHomePage::SLIDE_STEP_MS);
    // One interval moves the panel one step back, from 3 steps short to 2. A second timer started
    // by the click would have moved it two steps, to 1 short.
    EXPECT_NEAR(panel->GetSizePercent().x, 1.0f - 2 * CHomePage::SLIDE_STEP, 1e-5);
    Wheel(CHomePage::SLIDE_STEP_MS * 2);
    EXPECT_FLOAT_EQ(panel->GetSizePercent().x, 1.0f);
    EXPECT_FALSE(m_pHome->IsSliding());
}

TEST_F(HomePageTest, NoticesQueueForTheNextWrapAndScrollAtAHundredPointsASecond)
{
    // A notice that comes before the page waits for the first wrap.
    CHomePage::TextChange("early");
    BuildHome();
    CTextLabel* label = Label(NOTICE_LABEL);
    EXPECT_EQ(label->GetString(), "");
    Wheel(CHomePage::NOTICE_FIRST_MS - 1);
    EXPECT_FLOAT_EQ(label->GetPositionX(), 0.0f);
    // Completes the first interval. The label is empty and so has no width; one step left of zero
    // is already out of view, and the next step wraps it and takes in the waiting notice.
    Wheel(1);
    EXPECT_FLOAT_EQ(label->GetPositionX(), -CHomePage::NOTICE_STEP_X);
    Wheel(CHomePage::NOTICE_STEP_MS);
    EXPECT_FLOAT_EQ(label->GetPositionX(), CHomePage::NOTICE_START_X);
    EXPECT_EQ(label->GetString(), "     early");
    Wheel(CHomePage::NOTICE_STEP_MS * 10);
    EXPECT_FLOAT_EQ(label->GetPositionX(), CHomePage::NOTICE_START_X - 10 * CHomePage::NOTICE_STEP_X);

    // Two notices while the text scrolls: neither cuts it short, both follow it.
    Notice("Maintenance at noon");
    // Both notices are taken over together at one wrap, each with its own five spaces in front, so
    // they read as one line in the order of arrival.
    Notice("Double drops tonight");
    EXPECT_EQ(label->GetString(), "     early");
    ASSERT_TRUE(ScrollToWrap());
    EXPECT_EQ(label->GetString(), "     Maintenance at noon     Double drops tonight");

    // Nothing queued: the next wrap empties the line, which then wraps every 252 steps.
    ASSERT_TRUE(ScrollToWrap());
    EXPECT_EQ(label->GetString(), "");
    // The start lies 250 steps to the right of zero. Step 250 brings the empty label to 0, which
    // is not yet out, step 251 to one step below, and step 252 wraps it.
    Wheel(CHomePage::NOTICE_STEP_MS * 251);
    EXPECT_FLOAT_EQ(label->GetPositionX(), -CHomePage::NOTICE_STEP_X);
    // An empty notice still queues its five spaces.
    Notice("");
    Wheel(CHomePage::NOTICE_STEP_MS);
    EXPECT_FLOAT_EQ(label->GetPositionX(), CHomePage::NOTICE_START_X);
    EXPECT_EQ(label->GetString(), "     ");
}

TEST_F(HomePageTest, ANoticeAfterALongQueueWaitsOneWrapMore)
{
    struct SCase
    {
        size_t queued; // bytes of the first notice, its five spaces included
        bool later;
    };
    // The limit applies to what is queued before the new notice: at 200 bytes "     b" still
    // joins, making 206, while at 201 it goes to the second queue.
    for (const SCase c : { SCase { 200, false }, SCase { 201, true } }) {
        CHomePage::m_ptext.clear();
        CHomePage::temp.clear();
        // TextChange puts five spaces in front, so they are taken off here to reach the exact
        // size.
        const std::string first(c.queued - 5, 'a');
        CHomePage::TextChange(first);
        ASSERT_EQ(CHomePage::m_ptext.size(), c.queued);
        CHomePage::TextChange("b");
        EXPECT_EQ(CHomePage::m_ptext, c.later ? "     " + first : "     " + first + "     b") << c.queued;
        EXPECT_EQ(CHomePage::temp, c.later ? "     b" : "") << c.queued;
    }

    // The queues still hold the state of the last case: 201 bytes in the first and "     b" in the
    // second. The first wrap shows the former and moves the latter up.
    BuildHome();
    CTextLabel* label = Label(NOTICE_LABEL);
    ASSERT_TRUE(ScrollToWrap());
    EXPECT_EQ(label->GetString(), "     " + std::string(196, 'a'));
    // Meanwhile the short queue takes new notices again, after the one that waited.
    Notice("c");
    ASSERT_TRUE(ScrollToWrap());
    EXPECT_EQ(label->GetString(), "     b     c");
    ASSERT_TRUE(ScrollToWrap());
    EXPECT_EQ(label->GetString(), "");
}

TEST_F(HomePageTest, AFloodOfNoticesKeepsTheNewestWithinTheBound)
{
    // 305 bytes with the spaces, over the limit of 200. With no page built nothing wraps, so every
    // later notice in this test goes to the second queue.
    CHomePage::TextChange(std::string(300, 'x'));
    // The line counts below start from here.
    CLogger::Inst().Clear();
    // Notices of 100 bytes with their spaces: twenty fill the bound exactly.
    for (int i = 0; i < 25; ++i) {
        std::string text = std::to_string(100 + i);
        // Three digits padded to 95 characters, plus five spaces, make 100 bytes.
        CHomePage::TextChange(text + std::string(95 - text.size(), '.'));
    }
    // Twenty-five notices came and twenty fit, so 100 to 104 were dropped and 105 is now the
    // oldest. The 21st to the 25th each pushed out one notice and logged one line.
    EXPECT_EQ(CHomePage::temp.size(), CHomePage::NOTICE_LATER_BYTES);
    EXPECT_EQ(CHomePage::temp.substr(0, 8), "     105") << "the oldest five went, whole";
    EXPECT_EQ(CHomePage::temp.substr(CHomePage::temp.size() - 100, 8), "     124");
    EXPECT_EQ(CLogger::Inst().Lines().size(), 5u) << "one line for each notice that dropped one";

    // One notice longer than the bound stays, alone.
    CHomePage::TextChange(std::string(3000, 'y'));
    EXPECT_EQ(CHomePage::temp, "     " + std::string(3000, 'y'));
    ASSERT_EQ(CLogger::Inst().Lines().size(), 6u);
    EXPECT_NE(CLogger::Inst().Lines().back().find("20 older notices dropped"), std::string::npos);

    // Text put into temp by other means counts as one notice, dropped whole.
    CHomePage::temp.clear();
    CHomePage::TextChange("ab");
    // Replaces the 7 bytes queued for "ab" behind the page's back. With the 9 bytes of "     next"
    // the total is 2004, over the bound of 2000; dropping just the 7 bytes known from "ab" would
    // make room but cut the text in two.
    CHomePage::temp = std::string(1995, 'z');
    CHomePage::TextChange("next");
    EXPECT_EQ(CHomePage::temp, "     next");
    // Also when added behind a notice queued here: the two are one notice then, and no
    // part of it stays at the front of the line.
    CHomePage::temp.clear();
    CHomePage::TextChange("cd");
    // 7 bytes of "cd" and 1990 more make 1997, and the next notice brings that to 2006. Removing
    // "cd" alone would give 1999, which fits, so this size shows whether the added text goes as
    // well.
    CHomePage::temp += std::string(1990, 'z');
    CHomePage::TextChange("next");
    EXPECT_EQ(CHomePage::temp, "     next");
}

TEST_F(HomePageTest, TheEntriesOpenTheirScreens)
{
    CStorePage* store = Build<CStorePage>();
    CAmulet* amulet = Build<CAmulet>();
    CDailyBattlePanel* daily = Build<CDailyBattlePanel>();
    ActivityPage* activity = Build<ActivityPage>();
    WelfarePage* welfare = Build<WelfarePage>();
    CPray* pray = Build<CPray>();
    CAchievement* titles = Build<CAchievement>();
    CMilitaryRank* ranks = Build<CMilitaryRank>();
    CVip* vip = Build<CVip>();
    BuildHome();
    // The side panel has no width until it is opened, and several cases click buttons on it, so it
    // has to slide open completely first.
    ASSERT_TRUE(Click(Side("Button_1_0")));
    Wheel(33 * 16);

    struct SCase
    {
        const char* name;
        std::function<CWidget*()> button;
        // The backgrounds set by the click, in order; empty where the entry leaves the background
        // alone. Of the four ways into the store, only its own entry sets one.
        std::vector<unsigned> backgrounds;
        // The full-screen page that must be current afterwards, or null for entries that open a
        // dialog.
        CUIFrame* page;
        // A dialog becomes visible over the home screen without becoming the current page.
        CUIFrame* dialog;
    };
    const SCase cases[] = {
        { "store entry", [this] { return Entry("Button_5"); }, { CHomePage::BACKGROUND_STORE }, store,
            nullptr },
        { "recharge", [this] { return Entry("Button_7"); }, {}, store, nullptr },
        { "diamonds", [this] { return Entry("Image_1:Button_13"); }, {}, store, nullptr },
        { "money", [this] { return Entry("Image_1_0:Button_12"); }, {}, store, nullptr },
        { "vip", [this] { return Entry("Button_22"); }, { CHomePage::BACKGROUND_TITLES }, vip, nullptr },
        { "activities", [this] { return Entry("Button_6"); }, { CHomePage::BACKGROUND_TITLES }, activity,
            nullptr },
        { "prayer", [this] { return Side("Panel_3:Panel_2:Button_2"); }, { CHomePage::BACKGROUND_TITLES },
            pray, nullptr },
        { "achievements", [this] { return Side("Panel_3:Panel_2:Button_3"); },
            { CHomePage::BACKGROUND_TITLES }, titles, nullptr },
        { "military", [this] { return Side("Panel_3:Panel_2:Button_4_0"); }, { CHomePage::BACKGROUND_TITLES },
            ranks, nullptr },
        { "amulet", [this] { return Side("Panel_3:Panel_2:Button_4_0_0"); }, { CHomePage::BACKGROUND_AMULET },
            amulet, nullptr },
        { "daily dungeons", [this] { return Side("Panel_3:Panel_2:Button_4"); }, {}, nullptr, daily },
        { "welfare", [this] { return Entry("Button_9"); }, {}, nullptr, welfare },
    };
    for (const SCase& c : cases) {
        // Several cases in a row open the store. Without this reset, "recharge" would find the
        // store still current from the case before and pass even if its click did nothing.
        m_pMain->ShowFullScreenPage(nullptr);
        m_pMain->Backgrounds.clear();
        TakeClickSounds();
        ASSERT_TRUE(Click(c.button())) << c.name;
        EXPECT_EQ(TakeClickSounds(), 1) << c.name;
        EXPECT_EQ(m_pMain->Backgrounds, c.backgrounds) << c.name;
        EXPECT_EQ(m_pMain->GetCurPage(), c.page) << c.name;
        if (c.page) {
            EXPECT_TRUE(c.page->IsVisible()) << c.name;
        }
        if (c.dialog) {
            EXPECT_TRUE(c.dialog->IsVisible()) << c.name;
        }
    }
    // Stands outside the table because the main page only counts these openings.
    ASSERT_TRUE(Click(Entry("Button_10")));
    EXPECT_EQ(m_pMain->OptionPages, 1);

    // The entries with the tags 2 and 5 are no entries.
    for (int tag : { 2, 5 }) {
        // The clicks below do hit a widget, so the empty results mean that the page ignores these
        // tags and not that the touch missed.
        m_pMain->Backgrounds.clear();
        TakeClickSounds();
        ASSERT_TRUE(Click(dynamic_cast<CWidget*>(Widget("Panel_1")->GetChildByTag(tag)))) << tag;
        EXPECT_EQ(TakeClickSounds(), 0) << tag;
        EXPECT_TRUE(m_pMain->Backgrounds.empty()) << tag;
        EXPECT_EQ(SentBytes(), "") << tag;
    }
}

TEST_F(HomePageTest, TheSocialPopupTogglesAndItsListsLeaveItOpen)
{
    BuildHome();
    CWidget* popup = Widget("shejiaoliebiao");
    EXPECT_FALSE(popup->IsVisible());
    ASSERT_TRUE(Click(Entry("Button_11")));
    EXPECT_TRUE(popup->IsVisible());
    for (const char* list : { "Image_1:Button_1", "Image_1:Button_1_0", "Image_1:Button_1_0_0_0_0" }) {
        // Drops the sound of the click before, which on the first pass is the one that opened the
        // pop-up.
        TakeClickSounds();
        ASSERT_TRUE(Click(FindChild<CWidget>(popup, list))) << list;
        EXPECT_EQ(TakeClickSounds(), 1) << list;
        EXPECT_TRUE(popup->IsVisible()) << list;
    }
    // A touch on the pop-up's background closes it without a sound.
    EXPECT_EQ(CTouchInput::Inst().Tap({ 100.0f, 1000.0f }), popup);
    // Closing needs a touch on the pop-up itself; the three list buttons inside it left it open.
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(TakeClickSounds(), 0);
}

} // namespace
