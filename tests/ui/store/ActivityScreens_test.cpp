/*
 * Tests the activity hub and the pages behind its entries: the open-server rewards, the
 * server-wide recharge with its ranking, and the limited sale with its gift boxes. A test signs in
 * with an SWelfareState, taps widgets through the fixture, compares the request bytes, then hands
 * Receive an answer and reads the page or the player again. The helpers build an answer as a
 * zeroed fixed struct followed by a tail, whose fields have to stand in the order they are read.
 * Sounds and notices collect in the fixture until taken, so some tests empty them first to see
 * just what the next step adds.
 */
#include "ui/store/WelfareScreenFixture.h"

#include "uikit/ItemDescriptionPopup.h"
#include "engine/CListView.h"
#include "engine/CLoadingBar.h"
#include "engine/CTextLabel.h"
#include "model/CHuoDong.h"
#include "protocol/ActivityMessages.h"

#include <gtest/gtest.h>

namespace {

// Paths are child names joined by colons, starting at the page's root, except BUY_BUTTON, which
// starts at a sale row. The marker and both charge texts are children of the loading bar, so
// renaming one node in the layout breaks every path that runs through it.
const char* const RANKING_BUTTON = "Image_8:Image_21:Image_18:Button_1";
const char* const BUY_BUTTON = "Button_1";
const char* const CHARGE_STAGES = "Image_8:Image_21:Image_18:Image_17";
const char* const CHARGE_BAR = "Image_8:Image_21:Image_18:Image_17:Image_9:LoadingBar_1";
const char* const CHARGE_MARKER = "Image_8:Image_21:Image_18:Image_17:Image_9:LoadingBar_1:Image_3";
const char* const CHARGE_TOTAL = "Image_8:Image_21:Image_18:Image_17:Image_9:LoadingBar_1:Text_4_0";
const char* const CHARGE_TARGET = "Image_8:Image_21:Image_18:Image_17:Image_9:LoadingBar_1:Text_4_0_0";

// Gives an empty string when the node is null or is not a CTextLabel, so a wrong path shows up as
// a failed comparison with the expected text instead of a crash.
std::string Text(CSceneNode* root, const char* path)
{
    const auto* label = dynamic_cast<const CTextLabel*>(CUIFrame::GetChildByPath(root, path));
    return label ? label->GetString() : std::string();
}

// The bought count is held against the player's own limit and the sold count against the stock of
// all players; the two are shown in separate labels of a sale row.
LimitSaleCommodity Good(int32_t id, uint16_t bought, uint32_t sold)
{
    LimitSaleCommodity good;
    good.m_nID = id;
    good.m_nBuyCount = bought;
    good.m_nSoldCount = sold;
    return good;
}

// A 16-bit count, then the records in list order. An empty list still writes its count of 0.
CBufFile Goods(std::initializer_list<LimitSaleCommodity> goods)
{
    CBufFile out;
    out.Write(static_cast<uint16_t>(goods.size()));
    for (const LimitSaleCommodity& good : goods)
        out.Write(good);
    return out;
}

// An activity answer of that code with a change and a tail.
std::string ActivityAnswer(uint8_t code, int32_t amount, const CBufFile& tail = CBufFile())
{
    // The kind decides what the rest means. In these tests 4 opens the sale with the end time in
    // the tail, 5 ends it, and 6 adds the amount to the server-wide recharge total.
    CS2C_ActivityResponse answer {};
    answer.m_nKind = code;
    answer.m_nAmount = amount;
    return CMessageBody(answer).Tail(tail);
}

// The limited sale opened (again) with a new end time.
std::string SaleOpened(uint64_t end)
{
    // The byte 1 has to come before the activity record. The end time travels in that record,
    // which is why the amount stays 0.
    CBufFile tail;
    tail.Write<uint8_t>(1);
    Activity(end).Write(tail);
    return ActivityAnswer(4, 0, tail);
}

// A commodity left out of the list counts as neither bought nor sold, and its row is shown with
// full limits. An empty list is therefore a valid answer that opens the sale page.
std::string SaleGoods(std::initializer_list<LimitSaleCommodity> goods)
{
    CS2C_RefreshLimitSale answer {};
    answer.m_nOk = 1;
    return CMessageBody(answer).Tail(Goods(goods));
}

class ActivityScreensTest : public WelfareScreenTest
{
protected:
    // Every activity running for a day, the open-server rewards from today.
    static SWelfareState Running()
    {
        SWelfareState state;
        state.RechargeEnd = Now() + MS_PER_DAY;
        state.DoubleEnd = Now() + MS_PER_DAY;
        state.SaleEnd = Now() + MS_PER_DAY;
        state.CreateTime = Now();
        return state;
    }

    // The number names the activity, not its place in the list, so it stays valid after other
    // entries have left: 0 open-server rewards, 1 server-wide recharge, 2 double (leads to the
    // store), 3 limited sale, 4 announcement.
    CWidget* Entry(unsigned char n) const { return HubButton(m_pActivity, ACTIVITY_ENTRIES, n); }
    // Hours, minutes and seconds without leading zeros, such as 3:5:9. A sale that is over reads
    // 00:00:00 instead, so the two forms can be told apart.
    std::string Countdown() const { return LabelText(m_pSale, "Image_8:Image_11:Image_8:Image_4:Text_2"); }
};

} // namespace

TEST_F(ActivityScreensTest, TheHomePromptNeedsNoHubTheEntryFlagsDo)
{
    // The reward is due unless a record of welfare 5 carries today's time. The row number does not
    // matter for that: row 1 collected yesterday leaves it due, row 2 collected today settles it.
    const struct
    {
        const char* Name;
        std::vector<PlayerWelfareRecord> Records;
        bool Due;
    } cases[] = {
        { "no open-server reward yet", {}, true },
        { "collected yesterday", { WelfareRecord(5, 1, Yesterday()) }, true },
        { "collected today", { WelfareRecord(5, 2, Now()) }, false },
    };
    for (const auto& c : cases) {
        SWelfareState state;
        state.Records = c.Records;
        SignInWith(PlayerBlock(), state);
        // An assertion rather than an expectation, because the checks below mean something only
        // while no hub exists: the open-server prompt is worked out from the player's records,
        // while the flags of entries 1 to 3 read false.
        ASSERT_EQ(ActivityPage::Inst(), nullptr);
        EXPECT_EQ(ActivityPage::IsShowActivityPrompt(ActivityPage::HOME_PROMPT), c.Due) << c.Name;
        EXPECT_EQ(ActivityPage::IsShowActivityPrompt(ActivityPage::OPEN_SERVICE), c.Due) << c.Name;
        for (unsigned char n = 1; n <= 3; ++n)
            EXPECT_FALSE(ActivityPage::IsShowActivityPrompt(n)) << c.Name << ", entry " << int(n);
    }
    BuildScreens();
    // The flags are up as soon as the hub is built, although the last state signed in sets no end
    // time for any activity.
    for (unsigned char n = 1; n <= 3; ++n)
        EXPECT_TRUE(ActivityPage::IsShowActivityPrompt(n)) << int(n);
    EXPECT_FALSE(ActivityPage::IsShowActivityPrompt(5));
}

TEST_F(ActivityScreensTest, EntriesOfActivitiesAbsentOrOverLeaveTheListForTheRun)
{
    // SaleEnd and CreateTime are left unset, so entries 0 and 3 are absent and entry 1 is already
    // over. That leaves 2 and 4, which the count of two children and the loop confirm.
    SWelfareState state;
    state.RechargeEnd = Now(); // over by the time the hub looks
    state.DoubleEnd = Now() + MS_PER_DAY;
    SignInWith(PlayerBlock(), state);
    BuildScreens();
    m_pActivity->Refresh();
    EXPECT_EQ(Find(m_pActivity, ACTIVITY_ENTRIES)->GetChildrenCount(), 2u);
    for (unsigned char n = 0; n < ActivityPage::ENTRIES; ++n)
        EXPECT_EQ(HubEntry(m_pActivity, ACTIVITY_ENTRIES, n) != nullptr, n == 2 || n == 4) << int(n);
    EXPECT_EQ(Dots(Entry(2)), 1);
    EXPECT_EQ(Dots(Entry(4)), 0);

    // A sale opened later does not bring its entry back.
    Receive<CS2C_ActivityResponse>(SaleOpened(Now() + MS_PER_DAY));
    EXPECT_EQ(HubEntry(m_pActivity, ACTIVITY_ENTRIES, 3), nullptr);
    // Raising the prompt of an entry that has left the list must be harmless, and entry 4 shows no
    // dot even when asked to.
    m_pActivity->RefreshActivityPrompt(3, true);
    m_pActivity->RefreshActivityPrompt(4, true);
    EXPECT_EQ(Dots(Entry(4)), 0);

    // The double entry opens the store, and its dot stays away for the run.
    m_pActivity->SetVisible(true);
    TakeSounds();
    ASSERT_TRUE(Click(Entry(2)));
    EXPECT_EQ(FullScreenPage(), m_pStore);
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    // A refresh would be the moment for the dot to come back, since the double activity still runs
    // for a day.
    m_pActivity->Refresh();
    EXPECT_EQ(Dots(Entry(2)), 0);

    // The last entry only announces: a tap does nothing.
    ASSERT_TRUE(Click(Entry(4)));
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(SentBytes().empty());
    EXPECT_EQ(FullScreenPage(), m_pStore);
}

TEST_F(ActivityScreensTest, TheSaleEntryAsksTheServerAndTheAnswerOpensTheSale)
{
    SignInWith(PlayerBlock(), Running());
    BuildScreens();
    m_pActivity->Refresh();
    m_pActivity->SetVisible(true);
    ASSERT_EQ(Dots(Entry(3)), 1);
    ASSERT_TRUE(Click(Entry(3)));
    // A request starts with two little-endian 16-bit numbers: the count of bytes after the first
    // number, then the message id. Here 2 covers just the id 94, as nothing follows it.
    EXPECT_EQ(SentBytes(), Raw({ 2, 0, 94, 0 }));
    // The tap only sends the request. The page stays hidden and the dot stays on until the answer
    // arrives, so a lost answer does not use up the prompt.
    EXPECT_FALSE(m_pSale->IsVisible());
    EXPECT_EQ(Dots(Entry(3)), 1);

    Receive<CS2C_RefreshLimitSale>(SaleGoods({}));
    EXPECT_TRUE(m_pSale->IsVisible());
    EXPECT_EQ(Dots(Entry(3)), 0);
    EXPECT_FALSE(ActivityPage::IsShowActivityPrompt(3));

    // Opening the server-wide recharge clears its dot the same way.
    m_pSale->SetVisible(false);
    ASSERT_TRUE(Click(Entry(1)));
    // Unlike the sale, this page opens on the tap itself, with no answer received in between.
    EXPECT_TRUE(m_pCharge->IsVisible());
    EXPECT_EQ(Dots(Entry(1)), 0);
    EXPECT_FALSE(ActivityPage::IsShowActivityPrompt(1));
}

TEST_F(ActivityScreensTest, TheOpenServerRowOfTodayIsCollectedOnce)
{
    // States has one letter per row, R for an enabled collect button and L for a disabled one. The
    // enabled row is the number of days since creation: 0 days gives the first, 1 day the second,
    // and 10 days lies past the seven rows, so none is enabled.
    struct SCase
    {
        const char* Name;
        uint64_t Created;
        const char* States;
    };
    const SCase cases[] = {
        { "created today", Now(), "RLLLLLL" },
        { "created yesterday", Yesterday(), "LRLLLLL" },
        { "created ten days ago", Now() - 10 * MS_PER_DAY, "LLLLLLL" },
    };
    BuildScreens();
    for (const SCase& c : cases) {
        SWelfareState state = Running();
        state.CreateTime = c.Created;
        SignInWith(PlayerBlock(), state);
        m_pActivity->Refresh();
        m_pActivity->SetVisible(true);
        ASSERT_TRUE(Click(Entry(0))) << c.Name;
        ASSERT_TRUE(m_pOpenService->IsVisible());
        std::string states;
        for (WelfareItem* row : Rows(m_pOpenService))
            states += ScreenFixture::Find(row, "Button_1")->IsEnabled() ? 'R' : 'L';
        EXPECT_EQ(states, c.States) << c.Name;
        // Hidden again so that the next round's visibility check proves that its own tap opened
        // the page.
        m_pOpenService->SetVisible(false);
    }
    // Past the last day the reward still counts as due: the dot stays.
    EXPECT_EQ(Dots(Entry(0)), 1);

    SignInWith(PlayerBlock(), Running());
    m_pOpenService->Refresh();
    m_pOpenService->SetVisible(true);
    ASSERT_TRUE(Click(ScreenFixture::Find(Rows(m_pOpenService)[0], "Button_1")));
    // Length 10 is the id 89 plus two 32-bit numbers: welfare 5 and row 1. Rows count from 1 in
    // the message, so the row at index 0 is sent as 1.
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 89, 0, 5, 0, 0, 0, 1, 0, 0, 0 }));
    // The time in the answer is what marks today as collected: the row shows its mark and loses
    // its button, and both the entry's dot and the home prompt go out.
    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(5, 1, Now()));
    EXPECT_EQ(Player()->GetMoney(), 2000u);
    EXPECT_TRUE(CUIFrame::GetChildByPath(Rows(m_pOpenService)[0]->GetNode(), "Image_2")->IsVisible());
    EXPECT_FALSE(ScreenFixture::Find(Rows(m_pOpenService)[0], "Button_1")->IsEnabled());
    EXPECT_EQ(Dots(Entry(0)), 0);
    EXPECT_FALSE(ActivityPage::IsShowActivityPrompt(ActivityPage::HOME_PROMPT));

    // Its rewards' descriptions open on this page, 40 and 140 points off the icon.
    ASSERT_TRUE(Click(IconFrame(ScreenFixture::Find(Rows(m_pOpenService)[1], "Button_2"))));
    ItemDescriptionPopup* popup = m_pOpenService->GetItemDetails();
    EXPECT_TRUE(popup->IsVisible());
    // Row 2 of a 840-point stack scrolled to the top of a 720-point list at (10, 10).
    EXPECT_EQ(popup->GetBox()->GetPosition(), (SPoint { -20.0f, 355.0f }));
}

TEST_F(ActivityScreensTest, TheServerWideTotalMovesTheBarTheTargetAndTheStage)
{
    struct SCase
    {
        int32_t Total;
        int32_t Changes; // further changes of 2147483647 each, as the server pushes them
        const char* TotalText;
        const char* Target;
        float Percent;
        float Marker;
        int Stage;
    };
    // The target is the first stage above the total, so reaching a stage exactly moves on to the
    // next: 10000 is measured against 50000, which gives 20 percent and a marker at 102, and 25000
    // gives 50 percent and 255. Past the last stage the target stays at 1000000 and the bar stops
    // at 100.
    const SCase cases[] = {
        { 0, 0, "0/", "10000", 0.0f, 0.0f, 0 },
        { 10000, 0, "10000/", "50000", 20.0f, 102.0f, 1 },
        { 25000, 0, "25000/", "50000", 50.0f, 255.0f, 1 },
        { 1000000, 0, "1000000/", "1000000", 100.0f, FullServiceChargePage::BAR_LENGTH, 5 },
        { 2147483647, 2, "6442450941/", "1000000", 100.0f, FullServiceChargePage::BAR_LENGTH, 5 },
        // A total the server lowered below zero reaches nothing.
        { -5, 0, "-5/", "10000", 0.0f, 0.0f, 0 },
    };
    BuildScreens();
    for (const SCase& c : cases) {
        SWelfareState state = Running();
        state.RechargeTotal = c.Total;
        SignInWith(PlayerBlock(), state);
        // Each push adds to the total. The start value and two pushes make 3 x 2147483647 =
        // 6442450941, which does not fit in 32 bits, so the running total has to be wider than the
        // amounts that feed it.
        for (int i = 0; i < c.Changes; ++i)
            Receive<CS2C_ActivityResponse>(ActivityAnswer(6, 2147483647));
        m_pCharge->Refresh();
        EXPECT_EQ(LabelText(m_pCharge, CHARGE_TOTAL), c.TotalText);
        EXPECT_EQ(LabelText(m_pCharge, CHARGE_TARGET), c.Target) << c.TotalText;
        EXPECT_EQ(Find<CLoadingBar>(m_pCharge, CHARGE_BAR)->GetPercent(), c.Percent) << c.TotalText;
        EXPECT_EQ(
            Find(m_pCharge, CHARGE_MARKER)->GetPosition(), (SPoint { c.Marker, FullServiceChargePage::MARKER_Y }))
            << c.TotalText;
        // The stage reached is the one label in green.
        for (int tag = 0; tag < FullServiceChargePage::STAGE_LABELS; ++tag) {
            const auto* label
                = dynamic_cast<const CTextLabel*>(Find(m_pCharge, CHARGE_STAGES)->GetChildByTag(tag));
            // Stage counts from 1 and tags from 0. Stage 0 gives -1, which matches no tag, so
            // every label is then expected in the default colour.
            const SColor expected = tag == c.Stage - 1 ? SColor { 0, 255, 0, 255 } : SColor {};
            EXPECT_EQ(label->GetTextColor(), expected) << c.TotalText << ", label " << tag;
        }
    }
    // A change pushed while the page is hidden redraws it all the same.
    Receive<CS2C_ActivityResponse>(ActivityAnswer(6, 10005));
    EXPECT_EQ(LabelText(m_pCharge, CHARGE_TOTAL), "10000/");
    EXPECT_FALSE(m_pCharge->IsVisible());

    m_pCharge->SetVisible(true);
    ASSERT_TRUE(Click(m_pCharge, RANKING_BUTTON));
    EXPECT_EQ(SentBytes(), Raw({ 4, 0, 96, 0, 10, 0 }));
}

TEST_F(ActivityScreensTest, TheRankingShowsItsRowsWithOneMedalAndOneIconEach)
{
    AddTexts({ { "Activity_has_ended", "ended" } });
    SignInWith(PlayerBlock(), Running());
    BuildScreens();
    // Builds an accepted ranking with values that differ from row to row, so a mixed-up row or
    // column shows. The 30 + i is read back from Text_9 and the 10000 - i from Text_10_0. The
    // order and width of the writes are the message format.
    const auto ranking = [](int count) {
        CBufFile tail;
        tail.Write(static_cast<uint16_t>(count));
        for (int i = 0; i < count; ++i) {
            tail.Write<uint32_t>(100 + i);
            tail.Write<uint16_t>(static_cast<uint16_t>(i % 6 + 1));
            tail.Write(std::string(i == 0 ? "#c00FF00Rich" : "Player" + std::to_string(i)));
            tail.Write<uint16_t>(static_cast<uint16_t>(30 + i));
            tail.Write<uint32_t>(0);
            tail.Write<uint16_t>(0);
            tail.Write<uint32_t>(static_cast<uint32_t>(10000 - i));
        }
        CS2C_GetRechargePlayerRanking answer {};
        answer.m_nOk = 1;
        return CMessageBody(answer).Tail(tail);
    };
    Receive<CS2C_GetRechargePlayerRanking>(ranking(10));
    // The same answer twice: the rows must be reused, giving ten and not twenty, and each medal
    // and icon replaced rather than added, which the child counts of 1 check below.
    Receive<CS2C_GetRechargePlayerRanking>(ranking(10));
    EXPECT_TRUE(m_pRichList->IsVisible());
    ASSERT_EQ(Rows(m_pRichList).size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        RichListItem* row = Rows(m_pRichList)[i];
        CSceneNode* root = row->GetNode();
        // The first three rows carry their rank inside the medal and hide the plain number; from
        // the fourth on it is the other way round.
        const bool medal = i < 3;
        EXPECT_EQ(CUIFrame::GetChildByPath(root, "Panel_3_0")->IsVisible(), medal) << i;
        EXPECT_EQ(CUIFrame::GetChildByPath(root, "Text_10")->IsVisible(), !medal) << i;
        if (medal) {
            ASSERT_EQ(CUIFrame::GetChildByPath(root, "Panel_3_0")->GetChildrenCount(), 1u) << i;
            EXPECT_EQ(Text(CUIFrame::GetChildByPath(root, "Panel_3_0")->GetChildren().front(), "Text_1"), std::to_string(i + 1));
        } else {
            EXPECT_EQ(Text(root, "Text_10"), std::to_string(i + 1));
        }
        ASSERT_EQ(CUIFrame::GetChildByPath(root, "Panel_3")->GetChildrenCount(), 1u) << i;
        EXPECT_EQ(Text(root, "Text_9"), std::to_string(30 + i));
        EXPECT_EQ(Text(root, "Text_10_0"), std::to_string(10000 - i));
    }
    // A name is shown as it is, never as markup.
    EXPECT_EQ(Text(Rows(m_pRichList)[0]->GetNode(), "Text_7"), "#c00FF00Rich");

    // A shorter list keeps the ten rows and hides the last two.
    Receive<CS2C_GetRechargePlayerRanking>(ranking(8));
    EXPECT_EQ(Rows(m_pRichList).size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(Rows(m_pRichList)[i]->IsVisible(), i < 8) << i;

    // m_nOk stays 0, so this is a refusal. Reason 1 gives the notice and also clears the player's
    // recharge event, although its end time was still a day away.
    CS2C_GetRechargePlayerRanking over {};
    over.m_nReason = 1;
    Receive<CS2C_GetRechargePlayerRanking>(CMessageBody(over));
    EXPECT_EQ(TakeNotices(), "ended\n");
    EXPECT_FALSE(Player()->GetHuoDong()->HasCurRechargeEvent());
}

TEST_F(ActivityScreensTest, SaleRowsShowTheLimitsAndBuyingGoesThroughTheServer)
{
    AddTexts({ { "huodong_zhineng_mai", "buy " }, { "huodong_zhineng_mai_cishu", " more" },
        { "Purchase_number_or_Diamond_not", "no more" }, { "Activity_has_ended", "ended" } });
    SignInWith(PlayerBlock().Diamonds(200), Running());
    BuildScreens();
    Receive<CS2C_RefreshLimitSale>(SaleGoods({ Good(802, 2, 1001) }));
    ASSERT_TRUE(m_pSale->IsVisible());
    ASSERT_EQ(Rows(m_pSale).size(), 2u);
    // These nodes are read again after the purchase, so the page has to refill its rows in place;
    // rebuilding them would leave the pointers dangling.
    CSceneNode* lucky = Rows(m_pSale)[0]->GetNode();
    CSceneNode* newcomer = Rows(m_pSale)[1]->GetNode();
    EXPECT_EQ(Text(lucky, "Text_2"), "Lucky Box for 88 diamonds");
    EXPECT_EQ(Text(lucky, "Text_4"), "88");
    EXPECT_EQ(Text(lucky, "Text_4_0"), "176");
    // The player may buy 3 and the stock is 1000: 3 - 2 leaves 1, and 1000 - 1001 is shown as -1,
    // without a floor at zero. The other row was not in the answer and shows both limits whole.
    EXPECT_EQ(Text(lucky, "Text_1"), "buy 1 more");
    EXPECT_EQ(Text(lucky, "Text_1_0_0"), "-1");
    EXPECT_EQ(Text(newcomer, "Text_1"), "buy 3 more");
    EXPECT_EQ(Text(newcomer, "Text_1_0_0"), "1000");
    EXPECT_EQ(CountLabel(ScreenFixture::Find(Rows(m_pSale)[1], "Button_2")), "X2");

    // The page checks nothing itself: the server prices and refuses.
    TakeSounds();
    ASSERT_TRUE(Click(Rows(m_pSale)[1], BUY_BUTTON));
    // 0x21, 0x03 is 801 in little-endian order, the commodity of the second row, followed by its
    // price of 188 as a 32-bit number.
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 95, 0, 0x21, 0x03, 0, 0, 188, 0, 0, 0 }));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    CS2C_BuyLimitSale bought {};
    bought.m_nOk = 1;
    // The 188 diamonds come back in this field, and the player goes from 200 to 12. The tail
    // brings new counts for both commodities, so the second row drops to 2 more and 999 left.
    bought.m_nWelfareRow = 188;
    Receive<CS2C_BuyLimitSale>(CMessageBody(bought).Tail(Goods({ Good(802, 2, 1001), Good(801, 1, 1) })));
    EXPECT_EQ(Player()->GetDiamond(), 12u);
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, 801), 2);
    EXPECT_EQ(Text(newcomer, "Text_1"), "buy 2 more");
    EXPECT_EQ(Text(newcomer, "Text_1_0_0"), "999");
    // Drops whatever the purchase announced, so the next comparison sees the refusal's notice
    // alone.
    TakeNotices();

    CS2C_BuyLimitSale refused {};
    refused.m_nReason = 2;
    Receive<CS2C_BuyLimitSale>(CMessageBody(refused));
    EXPECT_EQ(TakeNotices(), "no more\n");
    // Reason 2 only gives a notice here, while reason 1 also sets the player's sale end time to 0.
    refused.m_nReason = 1;
    Receive<CS2C_BuyLimitSale>(CMessageBody(refused));
    EXPECT_EQ(TakeNotices(), "ended\n");
    EXPECT_EQ(Player()->GetHuoDong()->GetLimitSaleEndTime(), 0u);
}

TEST_F(ActivityScreensTest, TheCountdownTicksEverySecondUntilTheSaleEnds)
{
    SWelfareState state = Running();
    // The spare 500 milliseconds keep the seconds at 9 after rounding down, although a little time
    // passes before the first tick.
    state.SaleEnd = Now() + 3 * MS_PER_HOUR + 5 * 60000 + 9500;
    SignInWith(PlayerBlock(), state);
    BuildScreens();
    EXPECT_FALSE(m_pSale->IsCountingDown());
    m_pSale->Refresh();
    ASSERT_TRUE(m_pSale->IsCountingDown());
    // The first tick comes right after arming, not a full second later.
    Wheel(1);
    EXPECT_EQ(Countdown(), "3:5:9");

    // A refresh while armed keeps the tick where it is; the next one reads the new end.
    Receive<CS2C_ActivityResponse>(SaleOpened(Now() + 30 * MS_PER_HOUR + 500));
    m_pSale->Refresh();
    Wheel(1);
    EXPECT_EQ(Countdown(), "3:5:9");
    // 1 + 999 milliseconds complete the second since the first tick, so the new end is read now.
    // Its 30 hours are shown as 30 and not split into days.
    Wheel(999);
    EXPECT_EQ(Countdown(), "30:0:0");
    EXPECT_TRUE(m_pSale->IsCountingDown());

    // The end passes while the page is hidden: the next tick shows zeros and stops.
    Receive<CS2C_ActivityResponse>(SaleOpened(Now() - 1));
    Wheel(1000);
    EXPECT_EQ(Countdown(), "00:00:00");
    EXPECT_FALSE(m_pSale->IsCountingDown());

    // A refresh that finds the sale over disarms; without a player a tick does nothing.
    Receive<CS2C_ActivityResponse>(SaleOpened(Now() + MS_PER_HOUR));
    m_pSale->Refresh();
    ASSERT_TRUE(m_pSale->IsCountingDown());
    Receive<CS2C_ActivityResponse>(ActivityAnswer(5, 0));
    m_pSale->Refresh();
    EXPECT_FALSE(m_pSale->IsCountingDown());
    Receive<CS2C_ActivityResponse>(SaleOpened(Now() + MS_PER_HOUR));
    m_pSale->Refresh();
    // Signed out while the countdown is armed, so the next tick finds no player. Had it counted,
    // the label would show the hour that is left instead of zeros.
    SignOut();
    Wheel(1);
    EXPECT_EQ(Countdown(), "00:00:00");
    EXPECT_FALSE(m_pSale->IsCountingDown());
}

TEST_F(ActivityScreensTest, AGiftBoxShowsItsEntriesAndTheirDescriptions)
{
    SignInWith(PlayerBlock(), Running());
    BuildScreens();
    Receive<CS2C_RefreshLimitSale>(SaleGoods({}));
    // The Lucky Box holds four entries; the last one of up to five Foster Stones.
    ASSERT_TRUE(Click(IconFrame(ScreenFixture::Find(Rows(m_pSale)[0], "Button_2"))));
    ASSERT_TRUE(m_pContents->IsVisible());
    for (int i = 0; i < PackageContentsPage::CELLS; ++i)
        EXPECT_EQ(IconFrame(m_pContents->GetCell(i)) != nullptr, i < 4) << i;
    // An entry with a variable amount shows its upper bound.
    EXPECT_EQ(CountLabel(m_pContents->GetCell(3)), "X5");
    // An empty cell takes no tap of its own.
    EXPECT_FALSE(Click(m_pContents->GetCell(4)));

    ItemDescriptionPopup* popup = FrameIn<ItemDescriptionPopup>(m_pContents, "");
    ASSERT_FALSE(popup->IsVisible());
    // Emptied here so that the check below covers both taps: opening the description and closing
    // it are silent.
    TakeSounds();
    ASSERT_TRUE(Click(IconFrame(m_pContents->GetCell(1))));
    EXPECT_TRUE(popup->IsVisible());
    const SPoint cell = m_pContents->GetCell(1)->GetPosition();
    EXPECT_EQ(popup->GetBox()->GetPosition(),
        (SPoint { cell.x + PackageContentsPage::DETAILS_DX, cell.y + PackageContentsPage::DETAILS_DY }));
    EXPECT_EQ(DescriptionText(popup), "Merit Badge Two thousand military merit. ");
    ASSERT_TRUE(Click(popup->GetNode()));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(TakeSounds().empty());

    // The other box fills fewer cells; the description is hidden by every fill.
    ASSERT_TRUE(Click(IconFrame(m_pContents->GetCell(1))));
    // The page is hidden with the description still open, so finding it closed after the next box
    // opens is the work of the new fill.
    m_pContents->SetVisible(false);
    ASSERT_TRUE(Click(IconFrame(ScreenFixture::Find(Rows(m_pSale)[1], "Button_2"))));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(CountLabel(m_pContents->GetCell(0)), "X10");
    // The first box had put an icon in this cell, so a fill also has to clear the cells it does
    // not use.
    EXPECT_EQ(IconFrame(m_pContents->GetCell(3)), nullptr);
}
