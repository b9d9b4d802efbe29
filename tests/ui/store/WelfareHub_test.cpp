/*
 * Checks which welfare kinds have something to collect and how the hub and the home page show it.
 * A test signs in a player with chosen reward records, builds the screens where it needs them,
 * then drives them by clicks and by server messages passed to Receive. The prompt rules and the
 * recharge threshold are asked without a screen, since they work from the player's data. The dots
 * drawn from those rules are counted on the buttons. Sounds, notices and sent bytes are taken as
 * they are read, so a check must clear what earlier steps left behind.
 */
#include "ui/store/WelfareScreenFixture.h"

#include "engine/CScrollView.h"
#include "model/CRewardData.h"
#include "protocol/CurrencyMessages.h"
#include "ui/home/CHomePage.h"
#include "ui/store/LimitedPurchaseItem.h"
#include "ui/store/RichListItem.h"
#include "ui/store/VIPWelfareItem.h"
#include "ui/store/WelfareItem.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using WelfareHubTest = WelfareScreenTest;

// A row frame on a clone of its layout, as a list makes it; the scene keeps the clone.
template <class Row> void BuildRow(CSceneNode* scene)
{
    CWidget* clone = CUIFrame::GetRes(Row::LAYOUT, nullptr);
    // A fatal assertion leaves this helper but not the test that called it, so the other rows are
    // still built after one layout fails to load.
    ASSERT_NE(clone, nullptr) << Row::LAYOUT;
    scene->AddChild(clone);
    new Row(nullptr, dynamic_cast<CWidget*>(clone->GetChildren().front()));
}

// Null once the hub has taken entry n out, because the entry is looked up by its tag and not by
// its place in the list.
CWidget* EntryButton(WelfarePage* hub, unsigned char n)
{
    return HubButton(hub, WELFARE_ENTRIES, n);
}

} // namespace

TEST_F(WelfareHubTest, TheLayoutsHoldEveryWidgetTheScreensLookUp)
{
    BuildScreens();
    // BuildScreens makes the pages but not these row frames, so each row type is built once by
    // hand to have its layout checked too.
    BuildRow<WelfareItem>(m_Scene.Get());
    BuildRow<VIPWelfareItem>(m_Scene.Get());
    BuildRow<LimitedPurchaseItem>(m_Scene.Get());
    BuildRow<RichListItem>(m_Scene.Get());
    ExpectLayoutComplete();
    for (unsigned char n = 0; n < WelfarePage::ENTRIES; ++n)
        EXPECT_NE(EntryButton(m_pWelfare, n), nullptr) << int(n);
    for (unsigned char n = 0; n < ActivityPage::ENTRIES; ++n)
        EXPECT_NE(HubButton(m_pActivity, ACTIVITY_ENTRIES, n), nullptr) << int(n);
    // The store is the one screen of BuildScreens left out of this list; the twelve named here
    // must start hidden.
    for (CUIFrame* page : std::initializer_list<CUIFrame*> { m_pWelfare, m_pNewPlayer, m_pLogin, m_pRecharge,
             m_pUpgrade, m_pVIP, m_pActivity, m_pOpenService, m_pCharge, m_pSale, m_pContents, m_pRichList })
        EXPECT_FALSE(page->IsVisible());
}

// What the prompt rules answer for a player, asked before any welfare screen exists, as
// the home hub asks them while the main screen is still being built.
struct SPromptCase
{
    const char* Name;
    uint16_t Level;
    uint16_t Vip;
    uint32_t Charged;
    // At most one record of each kind: its value is the last day, threshold, level or VIP level
    // collected, and its time decides whether a daily reward is due again.
    std::vector<PlayerWelfareRecord> Records;
    std::array<bool, 6> Flags; // kinds 0 to 4, then any
};

TEST_F(WelfareHubTest, ThePromptRulesReadOnlyThePlayersRecords)
{
    const uint64_t now = Now();
    // Login (1) and VIP (4) compare days: a record of today silences them, one of yesterday does
    // not. Recharge (2) and level (3) compare amounts: with 100 collected, 499 charged is short of
    // 500 and 500 is enough; level 2 reaches the first level reward, while level 5 with 5
    // collected has to wait for 6. VIP 0 has nothing to collect, however old its record is.
    const SPromptCase cases[] = {
        { "a new character", 1, 0, 0, {}, { true, true, false, false, false, true } },
        { "level 2 after today's login reward", 2, 0, 0,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now) },
            { false, false, false, true, false, true } },
        { "everything collected", 5, 0, 0,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now), WelfareRecord(3, 5, now) },
            { false, false, false, false, false, false } },
        { "the login reward of the day before", 1, 0, 0,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, Yesterday()) },
            { false, true, false, false, false, true } },
        { "VIP 2 collected yesterday", 1, 2, 0,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now), WelfareRecord(4, 2, Yesterday()) },
            { false, false, false, false, true, true } },
        { "VIP 0 never", 1, 0, 0,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now), WelfareRecord(4, 0, 0) },
            { false, false, false, false, false, false } },
        { "the first threshold reached", 1, 0, 100, { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now) },
            { false, false, true, false, false, true } },
        { "below the next threshold", 1, 0, 499,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now), WelfareRecord(2, 100, now) },
            { false, false, false, false, false, false } },
        { "the next threshold reached", 1, 0, 500,
            { WelfareRecord(0, 0, now), WelfareRecord(1, 1, now), WelfareRecord(2, 100, now) },
            { false, false, true, false, false, true } },
    };
    for (const SPromptCase& c : cases) {
        SWelfareState state;
        state.ChargeAmount = c.Charged;
        state.Records = c.Records;
        SignInWith(PlayerBlock().Level(c.Level).Vip(c.Vip), state);
        // Both pages must be absent here, or the answers below could come from a screen instead of
        // the player's records.
        ASSERT_EQ(WelfarePage::Inst(), nullptr);
        ASSERT_EQ(RechargeWelfarePage::Inst(), nullptr);
        // Index 5 asks for any kind at all, so its flag is true exactly when one of the first five
        // is. Number 6 lies past the last question and answers false.
        for (unsigned char n = 0; n < 6; ++n)
            EXPECT_EQ(WelfarePage::IsShowReceivePrompt(n), c.Flags[n]) << c.Name << ", kind " << int(n);
        EXPECT_FALSE(WelfarePage::IsShowReceivePrompt(6)) << c.Name;
    }
    // The last case left a reward waiting, so the false answer below comes from there being no
    // player.
    SignOut();
    EXPECT_FALSE(WelfarePage::IsShowReceivePrompt(WelfarePage::ANY_KIND));
}

TEST_F(WelfareHubTest, TheNextThresholdIsTheSmallestReachedAboveTheLastCollected)
{
    struct SCase
    {
        // With no record the answer is 100 whatever was charged, even 0, so a non-zero threshold
        // does not by itself mean that it has been reached.
        uint32_t Charged;
        std::optional<unsigned int> Collected;
        // 0 means that nothing further can be collected: after 1000 with 1200 charged, 2000 is
        // still out of reach, and after 2000 the table has no more thresholds.
        uint32_t Next;
    };
    // The sample thresholds are 100, 500, 1000 and 2000.
    const SCase cases[] = {
        { 0, std::nullopt, 100 },
        { 5000, std::nullopt, 100 },
        { 1200, 100u, 500 },
        { 1200, 500u, 1000 },
        { 1200, 1000u, 0 },
        { 99999, 2000u, 0 },
    };
    for (const SCase& c : cases) {
        SWelfareState state;
        state.ChargeAmount = c.Charged;
        // No record at all stands for a player who has collected nothing; the -1 in the failure
        // message marks that case.
        if (c.Collected)
            state.Records.push_back(WelfareRecord(2, *c.Collected, Now()));
        SignInWith(PlayerBlock(), state);
        EXPECT_EQ(RechargeWelfarePage::GetCondition(), c.Next)
            << "charged " << c.Charged << ", last " << (c.Collected ? int(*c.Collected) : -1);
    }
}

TEST_F(WelfareHubTest, TheEntriesCarryOneDotWhileTheirKindHasSomethingToCollect)
{
    BuildScreens();
    m_pWelfare->Refresh();
    // A player without records has the new-player gift and the first login reward waiting, and
    // nothing from recharge, level or VIP.
    const int expected[WelfarePage::ENTRIES] = { 1, 1, 0, 0, 0 };
    for (unsigned char n = 0; n < WelfarePage::ENTRIES; ++n)
        EXPECT_EQ(Dots(EntryButton(m_pWelfare, n)), expected[n]) << int(n);

    // The entry already has its dot, so asking for it again must not add a second. All children
    // are counted here, so a stray effect with another tag would show up too.
    m_pWelfare->RefreshReceivePrompt(1, true);
    EXPECT_EQ(EntryButton(m_pWelfare, 1)->GetChildrenCount(), 1u);
    m_pWelfare->RefreshReceivePrompt(1, false);
    EXPECT_EQ(EntryButton(m_pWelfare, 1)->GetChildrenCount(), 0u);
    // The hub has five entries, so number 7 matches none and the call must simply return.
    m_pWelfare->RefreshReceivePrompt(7, true);

    // The new-player entry opens its page and loses its dot at once.
    m_pWelfare->SetVisible(true);
    TakeSounds();
    ASSERT_TRUE(Click(EntryButton(m_pWelfare, 0)));
    EXPECT_TRUE(m_pNewPlayer->IsVisible());
    EXPECT_EQ(Dots(EntryButton(m_pWelfare, 0)), 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
}

TEST_F(WelfareHubTest, TheNewPlayerGiftIsCollectedOnceAndItsEntryLeavesForGood)
{
    AddTexts({ { "Have_received", "already collected" } });
    BuildScreens();
    m_pWelfare->Refresh();
    m_pWelfare->SetVisible(true);
    ASSERT_TRUE(Click(EntryButton(m_pWelfare, 0)));
    ASSERT_TRUE(Click(m_pNewPlayer, "Image_1:Image_10:Image_5:Button_3"));
    // The last eight bytes are the kind and the value, four bytes each with the low byte first;
    // both are 0 for this gift.
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 89, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // The page closes as soon as the request is sent, before the server has answered.
    EXPECT_FALSE(m_pNewPlayer->IsVisible());

    // The answer, not the click, puts the goods in the bag and records the gift as collected.
    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(0, 0, Now()));
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, 502), 1);
    EXPECT_FALSE(Player()->GetRewardData()->IsNewPlayer());
    TakeNotices();

    // Still listed until the hub refreshes; a second collection is refused locally.
    ASSERT_TRUE(Click(EntryButton(m_pWelfare, 0)));
    ASSERT_TRUE(Click(m_pNewPlayer, "Image_1:Image_10:Image_5:Button_3"));
    EXPECT_EQ(TakeNotices(), "already collected\n");
    EXPECT_TRUE(SentBytes().empty());
    EXPECT_FALSE(m_pNewPlayer->IsVisible());

    m_pWelfare->Refresh();
    EXPECT_EQ(HubEntry(m_pWelfare, WELFARE_ENTRIES, 0), nullptr);
    EXPECT_EQ(Find(m_pWelfare, WELFARE_ENTRIES)->GetChildrenCount(), 4u);
    // With entry 0 gone, a prompt for it has no button to draw on, and a second refresh must
    // neither bring it back nor remove one of the other four.
    m_pWelfare->RefreshReceivePrompt(0, true);
    m_pWelfare->Refresh();
    EXPECT_EQ(Find(m_pWelfare, WELFARE_ENTRIES)->GetChildrenCount(), 4u);
    // The login entry moved up into the gap and still opens its page.
    ASSERT_TRUE(Click(EntryButton(m_pWelfare, 1)));
    EXPECT_TRUE(m_pLogin->IsVisible());
}

TEST_F(WelfareHubTest, ARechargeThatReachesTheFirstThresholdLightsTheRechargeEntry)
{
    SWelfareState state;
    state.Records = { WelfareRecord(0, 0, Now()), WelfareRecord(1, 1, Now()) };
    SignInWith(PlayerBlock(), state);
    BuildScreens();
    m_pWelfare->Refresh();
    // The message carries the amount just credited, not the new total, so the player adds them up:
    // 60 leaves 100 unreached and a further 40 meets it exactly.
    const auto recharge = [](uint32_t amount) {
        CS2C_PlayerRecharge credited {};
        credited.m_nResult = 1;
        credited.m_nAmount = amount;
        return CMessageBody(credited);
    };
    Receive<CS2C_PlayerRecharge>(recharge(60));
    EXPECT_EQ(Dots(EntryButton(m_pWelfare, 2)), 0);
    Receive<CS2C_PlayerRecharge>(recharge(40));
    EXPECT_EQ(Player()->GetChargeAmount(), 100u);
    EXPECT_EQ(Dots(EntryButton(m_pWelfare, 2)), 1);
    // At 140 the same reward is still waiting; another credit must not stack a second dot.
    Receive<CS2C_PlayerRecharge>(recharge(40));
    EXPECT_EQ(Dots(EntryButton(m_pWelfare, 2)), 1);
}

TEST_F(WelfareHubTest, TheHomeDotsFollowWhatIsLeftToCollect)
{
    // Everything collected but today's login reward and today's open-server reward.
    SWelfareState state;
    state.Records = { WelfareRecord(0, 0, Now()), WelfareRecord(1, 1, Yesterday()) };
    state.CreateTime = Now();
    PlayerBlock block;
    // One day counted makes day 2 the next login reward, which is the second row clicked below.
    block.Record().m_nContinuousDays = 1;
    SignInWith(block, state);
    auto* home = new CHomePage(nullptr, m_Scene.Get());
    BuildScreens();
    home->ReInit();
    const auto homeDots = [home](const char* button) {
        return Dots(dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(home->GetNode(), button)));
    };
    // Button_9 shows the dot for the welfare rewards and Button_6 the one for the activities; each
    // must go out without touching the other.
    ASSERT_EQ(homeDots("Panel_1:Button_9"), 1);
    ASSERT_EQ(homeDots("Panel_1:Button_6"), 1);

    m_pLogin->Refresh();
    m_pLogin->SetVisible(true);
    ASSERT_TRUE(Click(ScreenFixture::Find(Rows(m_pLogin)[1], "Button_1")));
    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(1, 2, Now()));
    EXPECT_EQ(homeDots("Panel_1:Button_9"), 0);
    EXPECT_EQ(homeDots("Panel_1:Button_6"), 1);

    // Kind 5 is the open-server reward and value 1 its first day. No page is opened for it: the
    // answer alone clears the activity dot.
    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(5, 1, Now()));
    EXPECT_EQ(homeDots("Panel_1:Button_6"), 0);
    TakeNotices();
}
