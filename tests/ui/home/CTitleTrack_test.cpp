/*
 * Runs the same checks over three pages that share one scheme: a strip of emblems for the tiers, a
 * promote button, and labels for the bonus now, the bonus next and the amount needed. Cases
 * describes what differs between the pages, STrackView finds the widgets by path, and most tests
 * loop over the cases with one body. A promotion goes out as a request and takes effect only when
 * the server's answer arrives through Receive. Signing in comes before showing, since a page reads
 * the player's tier when it is shown.
 */
#include "ui/home/CTitleTrack.h"

#include "HomeFixture.h"

#include "uikit/FindChild.h"
#include "battle/CPlayerCharacter.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "protocol/ExchangeMessages.h"
#include "ui/home/CAchievement.h"
#include "ui/home/CHomePage.h"
#include "ui/home/CMilitaryRank.h"
#include "ui/home/CVip.h"

#include <functional>

namespace {

// The achievement and military pages share one set of paths and differ only in the node that holds
// the figure.
const char* const ACHIEVEMENT_FIGURE = "Panel_1:Image_17:Image_16";
const char* const MILITARY_FIGURE = "Panel_1:Image_17:di";

// One of the three pages, as the tests drive it.
struct STrackCase
{
    const char* name;
    // Expected as the second 16-bit number of the promotion request.
    unsigned short request;
    // Emblem 0 stands for this tier.
    int firstTier;
    // The sample's first tier: its bonus to each attribute and what it needs.
    int bonus1;
    // In the samples the need grows with the square of the tier and the bonus in step with it.
    // With need1 = 100 and bonus1 = 6, tier 4 needs 100 * 4 * 4 = 1600 and gives 24.
    uint32_t need1;
    // Builds a new page on each call, so the player must be signed in first.
    std::function<CUIFrame*()> build;
    // Where the page's widgets are.
    const CTitleTrack::SPaths& paths;
    const char* figure;
    std::function<void(PlayerBlock&, uint32_t amount, uint8_t tier)> account;
    // The promotion answer of the track with the new tier.
    std::function<void(uint8_t tier)> answer;
    // The home page's entry that the check marks.
    const char* homeEntry;
    // False for the VIP track, whose check marks its own entry on the home page but not the toggle
    // of the side bar.
    bool marksToggle;
};

// A track's widgets on its page, by their paths.
struct STrackView
{
    // The view owns nothing and looks each widget up anew on every call. It is of use only as long
    // as its page lives, so a new page needs a new view.
    CUIFrame* page;
    const CTitleTrack::SPaths& paths;
    const char* figure;

    CWidget* Promote() const { return ScreenFixture::Find(page, paths.Promote); }
    CWidget* Figure() const { return ScreenFixture::Find(page, figure); }
    CScrollView* Strip() const { return ScreenFixture::Find<CScrollView>(page, paths.Strip); }
    // The emblems stand in the strip in the order of their tiers.
    CWidget* Emblem(size_t i) const
    {
        // Gives null when the strip is missing, is shorter than the index, or holds something
        // other than a widget there. The index counts from 0, so the emblem of a tier is found at
        // tier - firstTier.
        const CScrollView* strip = Strip();
        return strip && i < strip->GetChildrenCount() ? dynamic_cast<CWidget*>(strip->GetChildren()[i])
                                                      : nullptr;
    }
    CTextLabel* Name() const { return ScreenFixture::Find<CTextLabel>(page, paths.Name); }
    CTextLabel* Zhanli() const { return ScreenFixture::Find<CTextLabel>(page, paths.Zhanli); }
    CTextLabel* Amount() const { return Label(paths.AmountLabel); }
    CTextLabel* Need() const { return Label(paths.NeedLabel); }
    CTextLabel* Current(int i) const { return Label(paths.Current[i]); }
    CTextLabel* Next(int i) const { return Label(paths.Next[i]); }
    CTextLabel* Label(const char* name) const
    {
        // The joined path is a temporary that lasts until the call returns, which is long enough
        // for the lookup.
        return ScreenFixture::Find<CTextLabel>(page, (std::string(paths.Labels) + ":" + name).c_str());
    }
};

class TitleTrackTest : public HomeTest
{
protected:
    static STrackView View(CUIFrame* page, const STrackCase& c) { return { page, c.paths, c.figure }; }
    static STrackView RanksView(CUIFrame* page) { return { page, CTitleTrack::RANK_PAGE, MILITARY_FIGURE }; }

    template <class TAnswer> void Promoted(uint8_t tier)
    {
        // The answer is all zeros but for the new tier at offset 4, which is all that the tests
        // set.
        Receive<TAnswer>(CMessageBody(sizeof(TAnswer)).Put<unsigned char>(4, tier));
    }

    std::vector<STrackCase> Cases()
    {
        // Each entry gives the name, the request, firstTier, bonus1 and need1, then how to build,
        // find and feed the page. The order matters: the last test takes the VIP track as entry 2.
        // The lambdas that capture this must not outlive the fixture.
        return {
            { "achievement", 41, 0, 6, 100, [this] { return Build<CAchievement>(); },
                CTitleTrack::RANK_PAGE, ACHIEVEMENT_FIGURE,
                [](PlayerBlock& a, uint32_t amount, uint8_t tier) {
                    a.Record().m_nAchievement = amount;
                    a.Record().m_nAchievementLevel = tier;
                },
                [this](uint8_t t) { Promoted<CS2C_Achievementduihuan>(t); },
                "cebian:Panel_3:Panel_2:Button_3", true },
            { "military", 42, 1, 8, 200, [this] { return Build<CMilitaryRank>(); },
                CTitleTrack::RANK_PAGE, MILITARY_FIGURE,
                [](PlayerBlock& a, uint32_t amount, uint8_t tier) {
                    a.Record().m_nMilitary = amount;
                    a.Record().m_nMilitaryRankLevel = tier;
                },
                [this](uint8_t t) { Promoted<CS2C_Militaryduihuan>(t); }, "cebian:Panel_3:Panel_2:Button_4_0",
                true },
            { "vip", 40, 1, 5, 100, [this] { return Build<CVip>(); }, CVip::PAGE,
                "Panel_1:xinxiban:Image_8_0",
                [](PlayerBlock& a, uint32_t amount, uint8_t tier) {
                    a.Record().m_nVipExp = amount;
                    a.Vip(tier);
                },
                [this](uint8_t t) { Promoted<CS2C_VIPduihuan>(t); }, "Panel_1:Button_22", false },
        };
    }

    // Signs in with the track's amount and tier, then builds and shows its page.
    CUIFrame* Open(const STrackCase& c, uint32_t amount, uint8_t tier)
    {
        // The page of the case before goes first, so that only one is open to the checks and
        // answers of this case.
        Discard(m_pPage);
        PlayerBlock account = Account();
        c.account(account, amount, tier);
        SignIn(account);
        m_pPage = c.build();
        m_pMain->ShowFullScreenPage(m_pPage);
        // Signing in and showing may leave notices and sounds behind; dropping them lets a test
        // count from nothing.
        TakeNotices();
        TakeClickSounds();
        return m_pPage;
    }

    static std::vector<int> Primaries()
    {
        std::vector<int> values;
        // The bonuses go to the first BONUSES attributes of the enumeration, so the loop index
        // serves as the attribute.
        for (int i = 0; i < CTitleTrack::BONUSES; ++i)
            values.push_back(Player()->GetCharacter()->GetAttr(static_cast<ECharAttribute>(i)));
        return values;
    }

    // A missing label reads as "(none)", so a wrong path fails the comparison instead of crashing
    // the run.
    static std::string Text(const CTextLabel* label) { return label ? label->GetString() : "(none)"; }

    CUIFrame* m_pPage = nullptr;
};

TEST_F(TitleTrackTest, ShowingDimsTheEmblemsAboveTheTierAndFillsTheTiers)
{
    for (const STrackCase& c : Cases()) {
        for (uint8_t tier : { 0, 3 }) {
            CUIFrame* page = Open(c, 0, tier);
            const STrackView track = View(page, c);
            for (int i = 0; i < CTitleTrack::EMBLEMS; ++i) {
                // At tier 3 the military track, which starts at 1, has emblems 0 to 2 reached,
                // while the achievement track, which starts at 0, has 0 to 3. At tier 0 only the
                // achievement track has one.
                const bool reached = c.firstTier + i <= tier;
                // The tier is turned into an int for the message, because a uint8_t would be
                // printed as a character.
                EXPECT_EQ(track.Emblem(i)->IsEnabled(), reached) << c.name << " " << int(tier) << " " << i;
                EXPECT_EQ(track.Emblem(i)->IsBright(), reached) << c.name << " " << int(tier) << " " << i;
            }
            EXPECT_TRUE(track.Promote()->IsEnabled()) << c.name;
            // Tier 3 of every sample track gives three times the first tier's bonus.
            EXPECT_EQ(Text(track.Current(2)), std::to_string(c.bonus1 * tier)) << c.name;
            EXPECT_EQ(Text(track.Next(2)), std::to_string(c.bonus1 * (tier + 1))) << c.name;
            // The need shown is that of the next tier: from tier 3 the military track asks for 200
            // * 4 * 4 = 3200.
            EXPECT_EQ(Text(track.Need()), std::to_string(c.need1 * (tier + 1) * (tier + 1)))
                << c.name;
            EXPECT_EQ(Text(track.Zhanli()), std::to_string(Player()->GetZhanli())) << c.name;
            // The profession's figure, once however often the page is shown.
            m_pMain->ShowFullScreenPage(nullptr);
            m_pMain->ShowFullScreenPage(page);
            EXPECT_EQ(track.Figure()->GetChildrenCount(), 1u) << c.name;
        }
    }
}

TEST_F(TitleTrackTest, PromoteSendsTheTierHeldAndTheAmountAndNothingElse)
{
    for (const STrackCase& c : Cases()) {
        // 250 is less than tier 3 needs on any track, 900 being the lowest, and the request is
        // still sent: the page leaves the judgement to the server.
        Open(c, 250, 2);
        const std::vector<int> before = Primaries();
        ASSERT_TRUE(Click(View(m_pPage, c).Promote())) << c.name;
        EXPECT_EQ(TakeClickSounds(), 1) << c.name;
        CBufFile expected;
        // Two less than the twelve bytes written here: 2 + 2 + 1 + 3 + 4.
        expected.Write<uint16_t>(10);
        expected.Write<uint16_t>(c.request);
        expected.Write<uint8_t>(2);
        // Three zero bytes after the tier bring the 32-bit amount to offset 8, a multiple of its
        // size.
        for (int pad = 0; pad < 3; ++pad)
            expected.Write<uint8_t>(0);
        expected.Write<uint32_t>(250);
        EXPECT_EQ(SentBytes(), Body(expected)) << c.name;
        // The server decides: nothing changes before its answer.
        EXPECT_EQ(Primaries(), before) << c.name;
        // The emblem of tier 3, the one asked for: index 3 on the achievement track and 2 on the
        // others.
        EXPECT_FALSE(View(m_pPage, c).Emblem(2 - c.firstTier + 1)->IsBright()) << c.name;
    }
}

TEST_F(TitleTrackTest, AConfirmedPromotionBrightensItsEmblemAndAddsTheBonusOverTheTierBefore)
{
    for (const STrackCase& c : Cases()) {
        // 150 falls short of the 200 that the first military rank needs, yet the answer below is
        // accepted: the page takes the server's word and does not check the amount again.
        CUIFrame* page = Open(c, 150, 0);
        const std::vector<int> before = Primaries();
        const STrackView track = View(page, c);
        c.answer(1);
        // The notices of the promotion are dropped here, so that the refusal below has to bring
        // its own.
        TakeNotices();
        EXPECT_TRUE(track.Emblem(1 - c.firstTier)->IsBright()) << c.name;
        EXPECT_TRUE(track.Emblem(1 - c.firstTier)->IsEnabled()) << c.name;
        EXPECT_FALSE(track.Emblem(2 - c.firstTier)->IsBright()) << c.name;
        // The tier before is 0 and gives nothing, so the whole bonus of tier 1 is added, and to
        // every attribute alike.
        for (int i = 0; i < CTitleTrack::BONUSES; ++i)
            EXPECT_EQ(Primaries()[i], before[i] + c.bonus1) << c.name << " " << i;
        EXPECT_EQ(Text(track.Current(0)), std::to_string(c.bonus1)) << c.name;
        EXPECT_EQ(Text(track.Next(0)), std::to_string(2 * c.bonus1)) << c.name;
        // Tier 2 comes next, and it needs 2 * 2 times the amount of the first.
        EXPECT_EQ(Text(track.Need()), std::to_string(4 * c.need1)) << c.name;

        // The same tier again is the server's refusal: its notice, and no change.
        const std::vector<int> promoted = Primaries();
        c.answer(1);
        EXPECT_NE(TakeNotices(), "") << c.name;
        EXPECT_EQ(Primaries(), promoted) << c.name;
    }
}

TEST_F(TitleTrackTest, TiersBeyondTheTablesKeepTheTextsAndAddNoBonus)
{
    // The sample tables end before the top tier; the server may name any tier.
    for (const STrackCase& c : Cases()) {
        CUIFrame* page = Open(c, 0, 0);
        const STrackView track = View(page, c);
        // The texts of tier 0 are taken before any answer; they must outlast all three tiers that
        // have no table entry.
        const std::string name = Text(track.Name());
        const std::string next = Text(track.Next(0));
        const std::vector<int> before = Primaries();
        // The tiers rise from the 0 held, so none repeats the one before it; a repeated tier would
        // count as a refusal and not reach the missing entries.
        for (uint8_t tier : { 12, 14, 15 }) {
            c.answer(tier);
            TakeNotices();
            EXPECT_EQ(Primaries(), before) << c.name << " " << int(tier);
            EXPECT_EQ(Text(track.Name()), name) << c.name << " " << int(tier);
            EXPECT_EQ(Text(track.Next(0)), next) << c.name << " " << int(tier);
        }
        // The top tier takes the promote button away.
        EXPECT_FALSE(track.Promote()->IsEnabled()) << c.name;
        EXPECT_TRUE(track.Emblem(CTitleTrack::EMBLEMS - 1)->IsBright()) << c.name;
    }
}

TEST_F(TitleTrackTest, TheCheckMarksThePageAndTheHomeEverySecondWhileTheNextTierIsReached)
{
    for (const STrackCase& c : Cases()) {
        Discard(CHomePage::Inst());
        Discard(m_pPage);
        PlayerBlock account = Account();
        // One short of the first tier's need, to pin the limit: the next sign-in brings exactly
        // need1, and that is enough.
        c.account(account, c.need1 - 1, 0);
        SignIn(account);
        CHomePage* home = Build<CHomePage>();
        m_pPage = c.build();
        const STrackView track = View(m_pPage, c);
        CWidget* entry = FindChild<CWidget>(home->GetNode(), c.homeEntry);
        CWidget* toggle = FindChild<CWidget>(home->GetNode(), "cebian:Button_1_0");
        // Hidden all along: the check runs whether or not the page is shown.
        Wheel(1000);
        EXPECT_EQ(CountChildren(track.Promote(), "xin"), 0) << c.name;
        EXPECT_EQ(Text(track.Amount()), std::to_string(c.need1 - 1)) << c.name;

        c.account(account, c.need1, 0);
        // Only the player is replaced. The page and the home page stay, so the next check must
        // read the amount from the new player.
        SignIn(account);
        Wheel(1000);
        EXPECT_EQ(Text(track.Amount()), std::to_string(c.need1)) << c.name;
        ASSERT_EQ(CountChildren(track.Promote(), "xin"), 1) << c.name;
        // The marker is expected to be the button's first child, set off from the button's anchor
        // by 80 and 20.
        const CSceneNode* marker = track.Promote()->GetFirstChild();
        const SPoint anchor = track.Promote()->GetAnchorPointInPoints();
        EXPECT_FLOAT_EQ(marker->GetPositionX(), anchor.x + 80.0f) << c.name;
        EXPECT_FLOAT_EQ(marker->GetPositionY(), anchor.y + 20.0f) << c.name;
        EXPECT_EQ(CountChildren(entry, "xin"), 1) << c.name;
        EXPECT_EQ(CountChildren(toggle, "xin"), c.marksToggle ? 1 : 0) << c.name;
        Wheel(1000);
        // As the need stays met, the second check adds another marker beside the first.
        EXPECT_EQ(CountChildren(entry, "xin"), 2) << c.name;
    }
}

TEST_F(TitleTrackTest, AfterALoginOfAnotherCharacterThePageShowsThatCharactersTier)
{
    for (const STrackCase& c : Cases()) {
        // Starting at the top tier leaves the promote button disabled, a state that the next
        // character must not inherit.
        CUIFrame* page = Open(c, 0, 15);
        const STrackView track = View(page, c);
        EXPECT_FALSE(track.Promote()->IsEnabled()) << c.name;
        m_pMain->ShowFullScreenPage(nullptr);
        // Going from 15 to 2 has to dim emblems again, and going from 2 to 5 has to brighten some,
        // so both directions are covered.
        for (uint8_t tier : { 2, 5 }) {
            PlayerBlock account = Account();
            c.account(account, 0, tier);
            SignIn(account);
            m_pMain->ShowFullScreenPage(page);
            EXPECT_TRUE(track.Promote()->IsEnabled()) << c.name << " " << int(tier);
            for (int i = 0; i < CTitleTrack::EMBLEMS; ++i)
                EXPECT_EQ(track.Emblem(i)->IsEnabled(), c.firstTier + i <= tier)
                    << c.name << " " << int(tier) << " " << i;
            m_pMain->ShowFullScreenPage(nullptr);
        }
    }
}

TEST_F(TitleTrackTest, AnEmblemShowsItsOwnTierAndTheNext)
{
    PlayerBlock account = Account();
    // Rank 8 reaches emblem 6, which stands for rank 7 and so takes the touch, but not emblem 8,
    // which stands for rank 9.
    account.Record().m_nMilitaryRankLevel = 8;
    SignIn(account);
    CMilitaryRank* ranks = Build<CMilitaryRank>();
    m_pMain->ShowFullScreenPage(ranks);
    const STrackView track = RanksView(ranks);
    // Emblem 6 carries the tag 317 and stands for rank 7; the strip is swiped to it.
    CWidget* emblem = track.Emblem(6);
    ASSERT_EQ(emblem->GetTag(), 317);
    track.Strip()->GetInnerContainer()->SetPositionX(-550.0f);
    TakeClickSounds();
    ASSERT_TRUE(Click(emblem));
    EXPECT_EQ(TakeClickSounds(), 1);
    EXPECT_EQ(Text(track.Name()), "Colonel");
    // Rank 7 gives 8 * 7 = 56 and rank 8 gives 64, with a need of 200 * 8 * 8 = 12800. The texts
    // follow the emblem touched, not the rank held.
    EXPECT_EQ(Text(track.Current(0)), "56");
    EXPECT_EQ(Text(track.Next(0)), "64");
    EXPECT_EQ(Text(track.Need()), "12800");

    // A tag no emblem carries shows nothing; a dimmed emblem takes no touch.
    CWidget stray;
    stray.SetTag(316);
    // Called directly, since this widget stands on no page and cannot be clicked. Its tag lies
    // just below that of emblem 6, so tags do not simply count up with the index.
    ranks->ShowjunxianButton(&stray);
    EXPECT_EQ(Text(track.Name()), "Colonel");
    EXPECT_FALSE(Click(track.Emblem(8)));
}

TEST_F(TitleTrackTest, TheLabelsFollowTheirEventsOnlyWhileThePageIsShown)
{
    CMilitaryRank* ranks = Build<CMilitaryRank>();
    m_pMain->ShowFullScreenPage(ranks);
    const STrackView track = RanksView(ranks);
    Player()->GetCharacter()->ModifyOrigAttr(CHAR_ATTR_ATTACK_MIN, 10);
    EXPECT_EQ(Text(track.Zhanli()), std::to_string(Player()->GetZhanli()));
    Player()->ModifyReputation(30);
    Player()->ModifyWinNumber(4);
    EXPECT_EQ(LabelText(ranks, "Panel_1:Image_17:Text_5"), "30");
    EXPECT_EQ(LabelText(ranks, "Panel_1:Image_17:Text_6"), "4");

    m_pMain->ShowFullScreenPage(nullptr);
    Player()->ModifyReputation(30);
    Player()->GetCharacter()->ModifyOrigAttr(CHAR_ATTR_ATTACK_MIN, 10);
    EXPECT_EQ(LabelText(ranks, "Panel_1:Image_17:Text_5"), "30");
    // The attack gained while hidden must really change the value, or this comparison would prove
    // nothing.
    EXPECT_NE(Text(track.Zhanli()), std::to_string(Player()->GetZhanli()));
    // Shown again, everything is read anew.
    m_pMain->ShowFullScreenPage(ranks);
    EXPECT_EQ(LabelText(ranks, "Panel_1:Image_17:Text_5"), "60");
    EXPECT_EQ(Text(track.Zhanli()), std::to_string(Player()->GetZhanli()));
}

TEST_F(TitleTrackTest, TheVipPageReadsVip0UntilShownAndLevel0AddsNothing)
{
    CVip* vip = Build<CVip>();
    // The list of cases is a temporary, but the view keeps only a reference to CVip::PAGE and a
    // pointer to a literal, and both outlive it.
    const STrackView track = View(vip, Cases()[2]);
    EXPECT_EQ(Text(track.Name()), "VIP0");
    m_pMain->ShowFullScreenPage(vip);
    EXPECT_EQ(Text(track.Name()), "VIP 0");
    EXPECT_EQ(FindChild<CTextLabel>(vip->GetNode(), "Panel_1:xinxiban:Text_2_0_0_0")->GetString(), "Hero");
    EXPECT_EQ(FindChild<CTextLabel>(vip->GetNode(), "Panel_1:xinxiban:Text_2_0_0")->GetString(), "Mage");
    const std::vector<int> before = Primaries();
    vip->AddVIPExpData(0);
    EXPECT_EQ(Primaries(), before);
    // On this track emblem 0 stands for level 1, so level 0 leaves it dim.
    EXPECT_FALSE(track.Emblem(0)->IsBright());
}

} // namespace
