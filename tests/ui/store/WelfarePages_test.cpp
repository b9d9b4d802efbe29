/*
 * Checks the pages behind the welfare hub: which row can be collected, what a click sends, and
 * what the server's answer changes. A test signs in a player, refreshes a page so that it fills
 * its pooled rows, and reads each row's button and marks back as one letter. Clicks are compared
 * with the exact bytes sent or the notice shown, and answers go in through Receive. Because rows
 * are reused and players replaced while the screens stay, many checks look for leftovers of an
 * earlier refresh. The last tests cover the reward slots and their description pop-up.
 */
#include "ui/store/WelfareScreenFixture.h"

#include "uikit/ItemDescriptionPopup.h"
#include "CommonFile/CReference.h"
#include "engine/CListView.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "ui/store/WelfareReward.h"

#include <gtest/gtest.h>

namespace {

// R receivable, L locked, D received (done).
std::string States(const std::vector<WelfareItem*>& rows, size_t shown)
{
    std::string states;
    // The caller says how many rows count, because a pool may hold hidden rows that still carry an
    // earlier state. Asking for more rows than exist throws from at().
    for (size_t i = 0; i < shown; ++i) {
        WelfareItem* row = rows.at(i);
        const CWidget* button = ScreenFixture::Find(row, "Button_1");
        const bool received = CUIFrame::GetChildByPath(row->GetNode(), "Image_2")->IsVisible();
        const bool mark = CUIFrame::GetChildByPath(row->GetNode(), "Button_1:Image_1")->IsVisible();
        // Button, mark and received picture must all agree. A mixture becomes '?', so a
        // half-updated row fails the comparison instead of passing for a neighbouring state.
        if (button->IsEnabled() && button->IsBright() && mark && !received)
            states += 'R';
        else if (!button->IsEnabled() && !button->IsBright() && !mark)
            states += received ? 'D' : 'L';
        else
            states += '?';
    }
    return states;
}

// How many of the row's shown rewards are equipment, by the items their icons hold.
size_t EquipmentShown(WelfareItem* row)
{
    size_t pieces = 0;
    for (const char* slot : { "Button_2", "Button_3", "Button_4" }) {
        const CWidget* host = ScreenFixture::Find(row, slot);
        // A hidden slot is not counted, since a reused row could still hold the icon of an earlier
        // reward there.
        const auto* icon
            = host && host->IsVisible() ? dynamic_cast<const CPropIcon*>(host->GetUserObject()) : nullptr;
        pieces += icon && icon->GetProp() && icon->GetProp()->IsEquip() ? 1 : 0;
    }
    return pieces;
}

std::vector<int32_t> Values(const std::vector<const SWelfareData*>& rows)
{
    // On the level page the ID is the level itself, so the result can be compared with a plain
    // list of levels.
    std::vector<int32_t> values;
    for (const SWelfareData* row : rows)
        values.push_back(row->ID);
    return values;
}

class WelfarePagesTest : public WelfareScreenTest
{
protected:
    CPlayer* SignInWithDays(uint16_t days, const SWelfareState& state)
    {
        // The next login reward is the day after this count: 2 makes row 3 receivable, and 30
        // points past the seven rows.
        PlayerBlock block;
        block.Record().m_nContinuousDays = days;
        return SignInWith(block, state);
    }

    // Fills the equipment bag with pieces until that many of its slots are used.
    static void UseEquipmentSlots(unsigned int used)
    {
        CPropTemplate* sword = CPropTemplate::GetTemplateByID(10100);
        ASSERT_NE(sword, nullptr);
        // This counts the pieces added, not the slots already taken, so it gives the promised
        // number only for a player whose equipment bag is still empty.
        for (unsigned int i = 0; i < used; ++i) {
            const CReference<CProp> piece(sword->CreateProp());
            ASSERT_TRUE(Player()->PickUpProp(piece.GetPtr(), false));
        }
        // Drops whatever notices the pick-ups left, so that a later check sees only the answer to
        // a click.
        TakeNotices();
    }
};

} // namespace

TEST_F(WelfarePagesTest, TheNextLoginDayIsCollectedOnceAndThenShowsAsReceived)
{
    SWelfareState state;
    state.Records = { WelfareRecord(0, 0, Now()), WelfareRecord(1, 2, Yesterday()) };
    SignInWithDays(2, state);
    BuildScreens();
    m_pWelfare->Refresh();
    m_pWelfare->SetVisible(true);
    ASSERT_EQ(Dots(HubButton(m_pWelfare, WELFARE_ENTRIES, 1)), 1);
    ASSERT_TRUE(Click(HubButton(m_pWelfare, WELFARE_ENTRIES, 1)));
    ASSERT_TRUE(m_pLogin->IsVisible());
    // No Refresh was called on this page: opening it from the hub filled the list.
    ASSERT_EQ(Rows(m_pLogin).size(), 7u);
    // Days 1 and 2 are past but show as locked. On this page the received mark belongs to the
    // reward collected today, as the state after the answer shows.
    EXPECT_EQ(States(Rows(m_pLogin), 7), "LLRLLLL");

    // A locked row takes no click; the receivable one sends its kind and value.
    EXPECT_FALSE(Click(ScreenFixture::Find(Rows(m_pLogin)[0], "Button_1")));
    // Clears the sound of the hub click, so that the one checked below belongs to the row's
    // button.
    TakeSounds();
    ASSERT_TRUE(Click(ScreenFixture::Find(Rows(m_pLogin)[2], "Button_1")));
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 89, 0, 1, 0, 0, 0, 3, 0, 0, 0 }));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    // The money and goods arrive with this answer. It also redraws the row and clears the hub's
    // dot, with no refresh in between.
    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(1, 3, Now()));
    EXPECT_EQ(Player()->GetMoney(), 15000u);
    EXPECT_EQ(Player()->GetPropCount(PLAYER_INVENTORY_GOODS, 101), 3);
    EXPECT_EQ(States(Rows(m_pLogin), 7), "LLDLLLL");
    EXPECT_EQ(Dots(HubButton(m_pWelfare, WELFARE_ENTRIES, 1)), 0);
    EXPECT_FALSE(Click(ScreenFixture::Find(Rows(m_pLogin)[2], "Button_1")));
    EXPECT_TRUE(SentBytes().empty());

    // A pooled row follows the table row it shows now: day 1 has no third reward,
    // day 7 has one.
    m_pLogin->Refresh();
    EXPECT_EQ(Rows(m_pLogin).size(), 7u);
    EXPECT_FALSE(ScreenFixture::Find(Rows(m_pLogin)[0], "Button_4")->IsVisible());
    EXPECT_TRUE(ScreenFixture::Find(Rows(m_pLogin)[6], "Button_4")->IsVisible());
}

TEST_F(WelfarePagesTest, ALoginCountBeyondTheTableLeavesEveryRowLocked)
{
    // After 30 days the next reward would be day 31, which no row stands for. The prompt stays up
    // all the same, because it asks only whether a login reward was collected today.
    SignInWithDays(30, SWelfareState());
    BuildScreens();
    m_pLogin->Refresh();
    EXPECT_EQ(States(Rows(m_pLogin), 7), "LLLLLLL");
    EXPECT_TRUE(WelfarePage::IsShowReceivePrompt(WELFARE_LOGIN));
}

TEST_F(WelfarePagesTest, RechargeThresholdsAreCollectedOneAtATimeInAscendingOrder)
{
    struct SCase
    {
        uint32_t Charged;
        std::optional<unsigned int> Collected;
        // Every row up to the last collected threshold shows as received, unlike the login page.
        // The one after it is receivable if the charge reaches it: 1200 with 100 collected opens
        // 500 but not yet 1000. With 5000 charged and nothing collected, 100 alone is open.
        const char* States; // the rows of 100, 500, 1000 and 2000
    };
    const SCase cases[] = {
        { 99, std::nullopt, "LLLL" },
        { 100, std::nullopt, "RLLL" },
        { 5000, std::nullopt, "RLLL" },
        { 1200, 100u, "DRLL" },
        { 5000, 1000u, "DDDR" },
        { 5000, 2000u, "DDDD" },
    };
    // The screens are built once and the player changes in each pass, so a page that kept anything
    // of the previous player would show the wrong letters.
    BuildScreens();
    for (const SCase& c : cases) {
        SWelfareState state;
        state.ChargeAmount = c.Charged;
        if (c.Collected)
            state.Records.push_back(WelfareRecord(2, *c.Collected, Now()));
        SignInWith(PlayerBlock(), state);
        m_pRecharge->Refresh();
        EXPECT_EQ(States(Rows(m_pRecharge), 4), c.States)
            << "charged " << c.Charged << ", last " << (c.Collected ? int(*c.Collected) : -1);
    }
    // Six refreshes have reused the same four rows instead of adding more.
    EXPECT_EQ(Rows(m_pRecharge).size(), 4u);
    // This page has no description pop-up, so code shared with the other pages must allow for null
    // here.
    EXPECT_EQ(m_pRecharge->GetItemDetails(), nullptr);
}

TEST_F(WelfarePagesTest, AnAnswerBeforeThePageWasOpenedDrawsNoRowButTakesTheDotAway)
{
    SWelfareState state;
    state.ChargeAmount = 100;
    state.Records = { WelfareRecord(0, 0, Now()), WelfareRecord(1, 1, Now()) };
    SignInWith(PlayerBlock(), state);
    BuildScreens();
    m_pWelfare->Refresh();
    ASSERT_EQ(Dots(HubButton(m_pWelfare, WELFARE_ENTRIES, 2)), 1);
    // The recharge page was never refreshed and has no row to mark; the answer must still be taken
    // in and reach the hub.
    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(2, 100, Now()));
    EXPECT_EQ(Rows(m_pRecharge).size(), 0u);
    EXPECT_EQ(Dots(HubButton(m_pWelfare, WELFARE_ENTRIES, 2)), 0);
    // The gift, today's login reward and the only threshold reached are all collected, so nothing
    // is left for any kind.
    EXPECT_FALSE(WelfarePage::IsShowReceivePrompt(WelfarePage::ANY_KIND));
}

TEST_F(WelfarePagesTest, TheRechargeButtonsCloseTheWelfareScreensAndOpenTheStore)
{
    SignInWith(PlayerBlock().Vip(1), SWelfareState());
    BuildScreens();
    struct SCase
    {
        CUIFrame* Page;
        const char* Button;
    };
    const SCase cases[] = {
        { m_pRecharge, "Image_8:Image_1:Image_13:Button_2" },
        { m_pVIP, "Image_8:Image_21:Image_14:Button_1" },
    };
    for (const SCase& c : cases) {
        // Takes the store away again after the first pass; otherwise the second would find it open
        // whatever its button did.
        m_pMain->ShowFullScreenPage(nullptr);
        m_pWelfare->SetVisible(true);
        c.Page->SetVisible(true);
        TakeSounds();
        ASSERT_TRUE(Click(c.Page, c.Button)) << c.Button;
        EXPECT_FALSE(c.Page->IsVisible());
        EXPECT_FALSE(m_pWelfare->IsVisible());
        EXPECT_EQ(FullScreenPage(), m_pStore);
        // The button's own sound, then both closings as if their buttons were pressed.
        EXPECT_EQ(TakeSounds(), std::vector<std::string>(3, "music/AllButton.wav"));
        EXPECT_TRUE(SentBytes().empty());
    }
}

TEST_F(WelfarePagesTest, TheLevelRowsAreTheNextFiveLevelsTheTableHoldsInARow)
{
    struct SCase
    {
        uint16_t Level;
        std::optional<unsigned int> Rewarded;
        std::vector<int32_t> Shown;
        const char* States;
    };
    // The list starts right after the last level rewarded, and only its first row can be
    // receivable: level 3 with nothing collected opens 2 while 3 still waits. A player at level 10
    // with 10 collected sees five locked rows. After 17 there are just 18, 19 and 20 left, and
    // after 20 the list is empty.
    const SCase cases[] = {
        { 1, std::nullopt, { 2, 3, 4, 5, 6 }, "LLLLL" },
        { 3, std::nullopt, { 2, 3, 4, 5, 6 }, "RLLLL" },
        { 12, 10u, { 11, 12, 13, 14, 15 }, "RLLLL" },
        { 10, 10u, { 11, 12, 13, 14, 15 }, "LLLLL" },
        { 20, 17u, { 18, 19, 20 }, "RLL" },
        { 30, 20u, {}, "" },
    };
    BuildScreens();
    for (const SCase& c : cases) {
        SWelfareState state;
        if (c.Rewarded)
            state.Records.push_back(WelfareRecord(3, *c.Rewarded, Now()));
        SignInWith(PlayerBlock().Level(c.Level), state);
        m_pUpgrade->Refresh();
        EXPECT_EQ(Values(m_pUpgrade->GetShownRows()), c.Shown) << "level " << c.Level;
        // Only the rows in use are read; the pool's spare rows have no state that matters.
        EXPECT_EQ(States(Rows(m_pUpgrade), c.Shown.size()), c.States) << "level " << c.Level;
        // The pool keeps its five rows; those not needed are hidden.
        ASSERT_EQ(Rows(m_pUpgrade).size(), 5u);
        // The earlier cases filled all five rows, so the last two cases show that rows no longer
        // needed are hidden again.
        for (size_t i = c.Shown.size(); i < 5; ++i)
            EXPECT_FALSE(Rows(m_pUpgrade)[i]->IsVisible()) << "level " << c.Level << ", row " << i;
    }
}

TEST_F(WelfarePagesTest, ARowWithEquipmentNeedsAFreeBagSlotForEachPiece)
{
    AddTexts({ { "The_package_is_full", "bag full" } });
    SWelfareState state;
    // With level 9 collected the list begins at level 10, the row that holds a piece of equipment.
    state.Records = { WelfareRecord(3, 9, Now()) };
    SignInWith(PlayerBlock().Level(10), state);
    BuildScreens();
    // Refreshed twice on purpose: if the row added up its equipment at each refresh, it would ask
    // for more than one free slot and the last click of this test would be refused.
    m_pUpgrade->Refresh();
    m_pUpgrade->Refresh();
    m_pUpgrade->SetVisible(true);
    WelfareItem* level10 = Rows(m_pUpgrade)[0];
    ASSERT_EQ(ScreenFixture::LabelText(level10, "Text_1"), "Reach level 10");
    EXPECT_EQ(EquipmentShown(level10), 1u);
    EXPECT_EQ(EquipmentShown(Rows(m_pUpgrade)[1]), 0u);

    // Forty pieces fill the bag. The button still takes the click, but the page refuses it with a
    // notice and sends nothing.
    UseEquipmentSlots(40);
    ASSERT_TRUE(Click(ScreenFixture::Find(level10, "Button_1")));
    EXPECT_EQ(TakeNotices(), "bag full\n");
    EXPECT_TRUE(SentBytes().empty());

    // A row without equipment is not held back by a full bag.
    m_pUpgrade->SetVisible(false);
    m_pLogin->Refresh();
    m_pLogin->SetVisible(true);
    ASSERT_TRUE(Click(ScreenFixture::Find(Rows(m_pLogin)[0], "Button_1")));
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 89, 0, 1, 0, 0, 0, 1, 0, 0, 0 }));
    m_pLogin->SetVisible(false);

    // A new player starts with an empty bag, and 39 pieces leave the one slot this row needs. The
    // row pointer from before stays good because the pool keeps its rows.
    SignInWith(PlayerBlock().Level(10), state);
    UseEquipmentSlots(39);
    m_pUpgrade->Refresh();
    m_pUpgrade->SetVisible(true);
    ASSERT_TRUE(Click(ScreenFixture::Find(level10, "Button_1")));
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 89, 0, 3, 0, 0, 0, 10, 0, 0, 0 }));
}

TEST_F(WelfarePagesTest, TheDailyVipGiftIsCollectedOnceADayForThePlayersLevel)
{
    AddTexts({ { "You_are_not_VIP", "not VIP" }, { "You_have_Received", "collected today" } });
    BuildScreens();
    const char* const collect = "Image_8:Image_21:Image_14:Button_1_0";
    SignInWith(PlayerBlock(), SWelfareState());
    m_pVIP->Refresh();
    m_pVIP->SetVisible(true);
    // Unlike a locked row, this button takes the click from a player without VIP and answers with
    // a notice.
    ASSERT_TRUE(Click(m_pVIP, collect));
    EXPECT_EQ(TakeNotices(), "not VIP\n");
    EXPECT_TRUE(SentBytes().empty());

    SWelfareState yesterday;
    yesterday.Records = { WelfareRecord(4, 2, Yesterday()) };
    SignInWith(PlayerBlock().Vip(2), yesterday);
    m_pVIP->Refresh();
    ASSERT_EQ(Rows(m_pVIP).size(), 5u);
    // A record of yesterday does not count as received, so no row is marked and the gift can be
    // collected again.
    for (VIPWelfareItem* row : Rows(m_pVIP))
        EXPECT_FALSE(row->GetReceivedMark()->IsVisible());
    ASSERT_TRUE(Click(m_pVIP, collect));
    // The value sent is the player's VIP level, here 2.
    EXPECT_EQ(SentBytes(), Raw({ 10, 0, 89, 0, 4, 0, 0, 0, 2, 0, 0, 0 }));
    // The page stays open after the request, where the new-player page closes.
    EXPECT_TRUE(m_pVIP->IsVisible());

    Receive<CS2C_ReceiveWelfare>(WelfareAnswer(4, 2, Now()));
    // Rows count from 0 and VIP levels from 1, so index 1 is the row of VIP 2; the lower level's
    // row must stay unmarked.
    for (size_t i = 0; i < Rows(m_pVIP).size(); ++i)
        EXPECT_EQ(Rows(m_pVIP)[i]->GetReceivedMark()->IsVisible(), i == 1) << i;
    TakeNotices();
    ASSERT_TRUE(Click(m_pVIP, collect));
    EXPECT_EQ(TakeNotices(), "collected today\n");
    EXPECT_TRUE(SentBytes().empty());
}

TEST_F(WelfarePagesTest, AVipRowShowsTheIconOfItsLevelOnceWhateverTheRefreshes)
{
    BuildScreens();
    // Each refresh has to replace the icon in the panel; one that merely added its icon would
    // leave three children there.
    for (int i = 0; i < 3; ++i)
        m_pVIP->Refresh();
    for (size_t i = 0; i < Rows(m_pVIP).size(); ++i) {
        const CWidget* panel = ScreenFixture::Find(Rows(m_pVIP)[i], "Panel_5");
        ASSERT_EQ(panel->GetChildrenCount(), 1u) << i;
        const CSceneNode* icon = panel->GetChildren().front();
        // The sample icon of level n is named after it.
        EXPECT_EQ(icon->GetName(), "VIP" + std::to_string(i + 1));
        EXPECT_EQ(icon->GetPosition(), (SPoint { 60.0f, 40.0f }));
    }
    // The fourth reward is shown on the VIP rows.
    EXPECT_TRUE(ScreenFixture::Find(Rows(m_pVIP)[0], "Button_4")->IsVisible());
}

TEST_F(WelfarePagesTest, ARewardSlotShowsItsItemOrHidesItsButton)
{
    struct SCase
    {
        uint16_t Id;
        uint16_t Count;
        // Equipment is told apart from other items because it shows no count, even with 4 given,
        // and because a row has to find bag slots for it.
        EWelfareReward Shown;
        const char* Label; // the count label, "" when hidden
    };
    const SCase cases[] = {
        { 999, 5000, EWelfareReward::ITEM, "X5000" }, // money
        { 998, 50, EWelfareReward::ITEM, "X50" }, // diamonds
        { 1000, 1, EWelfareReward::ITEM, "X1" }, // the cloak
        { 101, 3, EWelfareReward::ITEM, "X3" }, { 1001, 4, EWelfareReward::EQUIPMENT, "" },
        { 0, 1, EWelfareReward::NONE, "" }, { 777, 1, EWelfareReward::NONE, "" }, // no such template
        { 9999, 1, EWelfareReward::NONE, "" }, // no such condition
    };
    for (const SCase& c : cases) {
        auto* slot = new CWidget();
        slot->SetContentSize({ 70, 70 });
        m_Scene->AddChild(slot);
        EXPECT_EQ(ShowWelfareReward(slot, c.Id, c.Count, nullptr), c.Shown) << c.Id;
        // A slot with nothing to show must be hidden and hold no icon; checking one without the
        // other would miss an icon left on a hidden button.
        EXPECT_EQ(slot->IsVisible(), c.Shown != EWelfareReward::NONE) << c.Id;
        EXPECT_EQ(IconFrame(slot) != nullptr, c.Shown != EWelfareReward::NONE) << c.Id;
        EXPECT_EQ(CountLabel(slot), c.Label) << c.Id;
    }
}

TEST_F(WelfarePagesTest, AClickOnARewardShowsItsDescriptionBesideIt)
{
    BuildScreens();
    m_pLogin->Refresh();
    m_pLogin->SetVisible(true);
    ItemDescriptionPopup* popup = m_pLogin->GetItemDetails();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsVisible());
    // The click goes to the icon drawn on the button, since that is what opens the description.
    ASSERT_TRUE(Click(IconFrame(ScreenFixture::Find(Rows(m_pLogin)[0], "Button_2"))));
    // The box position in numbers: seven rows in 840 points are 120 each, so the first row starts
    // at 600 in the 720-point list and Button_2 at (10, 605). The list's own (10, 10) makes that
    // (20, 615), and taking off (40, 140) gives (-20, 475).
    EXPECT_TRUE(popup->IsVisible());
    // Button_2 at (10, 5) in the first row, which lies at the top of a 840-point stack
    // scrolled to the top of a 720-point list placed at (10, 10): (10, 605) in the list's
    // parent, less the page's offset of (40, 140).
    EXPECT_EQ(popup->GetBox()->GetPosition(), (SPoint { -20.0f, 475.0f }));
    EXPECT_EQ(DescriptionText(popup), "Money Money. ");
    // A click on the pop-up itself closes it without the sound that the buttons make.
    TakeSounds();
    ASSERT_TRUE(Click(popup->GetNode()));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(TakeSounds().empty());

    // A piece of equipment is described from its template values.
    m_pLogin->SetVisible(false);
    SWelfareState state;
    state.Records = { WelfareRecord(3, 9, Now()) };
    SignInWith(PlayerBlock().Level(10), state);
    m_pUpgrade->Refresh();
    m_pUpgrade->SetVisible(true);
    CWidget* piece = ScreenFixture::Find(Rows(m_pUpgrade)[0], "Button_3");
    ASSERT_TRUE(Click(IconFrame(piece)));
    const auto* icon = dynamic_cast<CPropIcon*>(piece->GetUserObject());
    // Makes sure the slot really holds equipment before its name is looked for, so the check
    // cannot pass on an ordinary item.
    ASSERT_TRUE(icon && icon->GetProp() && icon->GetProp()->IsEquip());
    EXPECT_TRUE(m_pUpgrade->GetItemDetails()->IsVisible());
    // Only the name is looked for, because the rest of the text depends on the template's values.
    EXPECT_NE(
        DescriptionText(m_pUpgrade->GetItemDetails()).find(icon->GetProp()->GetPropName()), std::string::npos)
        << DescriptionText(m_pUpgrade->GetItemDetails());
    m_pUpgrade->SetVisible(false);

    // The accumulated-recharge rows have no description to show.
    m_pRecharge->Refresh();
    m_pRecharge->SetVisible(true);
    ASSERT_TRUE(Click(IconFrame(ScreenFixture::Find(Rows(m_pRecharge)[0], "Button_2"))));
    // The pop-up checked here is the login page's, closed earlier; a click on another page's
    // reward must not bring it back.
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(m_pRecharge->IsVisible());
}
