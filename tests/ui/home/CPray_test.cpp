/*
 * Checks the page that sells single and tenfold draws for diamonds by clicking its widgets,
 * feeding it server answers and reading back labels, sent bytes, notices and click sounds. The
 * tests sign an account in and build the page through Open, then act on it. Time enters in two
 * ways: Wheel sets off the page's one-second check, while the countdown is measured against the
 * local clock, which Wheel does not move. Sounds and notices gather until they are taken, so the
 * helpers empty them before a test counts its own.
 */
#include "ui/home/CPray.h"

#include "HomeFixture.h"

#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPropTemplate.h"
#include "protocol/ExchangeMessages.h"
#include "ui/home/CHomePage.h"

namespace {

constexpr unsigned short SWORD = 10100;
constexpr unsigned short STONE = 101;

class PrayTest : public HomeTest
{
protected:
    // The account is signed in before the page is built, and the sounds so far are dropped, so
    // that a test counts only its own clicks. The page is kept in m_pPray, where Label and the
    // next Discard find it.
    CPray* Open(const PlayerBlock& account)
    {
        SignIn(account);
        m_pPray = Build<CPray>();
        TakeClickSounds();
        return m_pPray;
    }

    // The equipment bag with only that many slots free.
    static void LeaveFreeSlots(unsigned short free)
    {
        // Swords go in one at a time until no more than the asked number of slots is free. The
        // loop only fills: asking for more room than the bag has leaves it as it is.
        CInventory* bag = Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
        while (bag->GetSize() - bag->GetUseSize() > free)
            ASSERT_TRUE(Player()->PickUpProp(CPropTemplate::GetTemplateByID(SWORD)->CreateProp(), false));
        // Notices from these pick-ups would otherwise mix with the one a test expects from the
        // draw.
        TakeNotices();
    }

    // Gives the time of the last free draw that makes the next one due ms from now, from last +
    // interval = now + ms. The interval is widened to 64 bits before it is turned from seconds
    // into milliseconds, so the product cannot overflow an int.
    static uint64_t DueIn(int64_t ms)
    {
        const int64_t interval = int64_t { CFormula::Inst().GetPrayTimeInterval() } * 1000;
        return static_cast<uint64_t>(static_cast<int64_t>(GetLocalTime()) - interval + ms);
    }

    CTextLabel* Label(const char* path) const { return FindChild<CTextLabel>(m_pPray->GetNode(), path); }

    CPray* m_pPray = nullptr;
};

TEST_F(PrayTest, ThePricesComeFromTheTableAndTheDiamondsFollowOnlyWhileShown)
{
    Open(Account());
    // One draw costs 100 in the sample; ten cost nine of them.
    EXPECT_EQ(LabelText(m_pPray, "Image_12_0:Text_4"), "100");
    EXPECT_EQ(LabelText(m_pPray, "Image_12_1:Text_5"), "900");
    // Before the first showing the label holds whatever the layout gave it, so that text is
    // remembered instead of being written out here.
    const std::string layoutText = LabelText(m_pPray, "Image_12:Text_3");
    Player()->ModifyDiamond(10);
    EXPECT_EQ(LabelText(m_pPray, "Image_12:Text_3"), layoutText);

    m_pMain->ShowFullScreenPage(m_pPray);
    // 500 diamonds from the account and the 10 added while the page was hidden: showing the page
    // reads the amount anew.
    EXPECT_EQ(LabelText(m_pPray, "Image_12:Text_3"), "510");
    Player()->ModifyDiamond(-20);
    EXPECT_EQ(LabelText(m_pPray, "Image_12:Text_3"), "490");
    m_pMain->ShowFullScreenPage(nullptr);
    Player()->ModifyDiamond(5);
    EXPECT_EQ(LabelText(m_pPray, "Image_12:Text_3"), "490");
}

TEST_F(PrayTest, ADrawIsSentOnlyWhileTheEquipmentBagHoldsEveryPrize)
{
    struct SCase
    {
        const char* button;
        unsigned short free;
        // The expected bytes are built with an explicit length, because a plain C string would end
        // at the header's first zero byte. Empty means that nothing is sent.
        std::string sent;
        const char* notice;
    };
    // The draws carry nothing but their header.
    const SCase cases[] = {
        { "Button_4_0", 10, std::string("\x26\0\x27\0", 4) + std::string(36, '\0'), "" },
        { "Button_4_0", 9, "", "bag full\n" },
        { "Button_4", 1, std::string("\x12\0\x26\0", 4) + std::string(16, '\0'), "" },
        { "Button_4", 0, "", "bag full\n" },
    };
    for (const SCase& c : cases) {
        Discard(m_pPray);
        Open(Account());
        m_pMain->ShowFullScreenPage(m_pPray);
        // Ten free slots are just enough for the tenfold draw and one for the single draw; one
        // slot fewer gives the notice and no message.
        LeaveFreeSlots(c.free);
        ASSERT_TRUE(Click(FindChild<CWidget>(m_pPray->GetNode(), c.button))) << c.button << c.free;
        EXPECT_EQ(TakeClickSounds(), 1) << c.button << c.free;
        EXPECT_EQ(SentBytes(), c.sent) << c.button << c.free;
        EXPECT_EQ(TakeNotices(), c.notice) << c.button << c.free;
    }
}

TEST_F(PrayTest, TheCountdownRunsEverySecondAndADueFreeDrawIsMarked)
{
    struct SCase
    {
        const char* name;
        // The value is worked out when the table is built, not when its case runs, so the spare
        // 500 ms must also cover the cases before it. The 999 ms case needs no spare, as it can
        // only come closer to due.
        uint64_t lastFree;
        const char* countdown;
        const char* onePrice;
        bool due;
    };
    // The margins keep the few milliseconds the test itself takes out of the seconds.
    const SCase cases[] = {
        { "1 h 2 min 5 s to go", DueIn(3725500), "1: 2: 5", "100", false },
        { "hours beyond a day", DueIn(100 * 3600000ll + 500), "100: 0: 0", "100", false },
        { "999 ms to go reads as due", DueIn(999), "0: 0: 0", "0", true },
        { "never drawn for free", 0, "0: 0: 0", "0", true },
    };
    for (const SCase& c : cases) {
        Discard(CHomePage::Inst());
        Discard(m_pPray);
        Open(Account().Pray(static_cast<int64_t>(c.lastFree), 0, false));
        CHomePage* home = Build<CHomePage>();
        CWidget* entry = Find(home, "cebian:Panel_3:Panel_2:Button_2");
        CWidget* toggle = Find(home, "cebian:Button_1_0");
        CWidget* draw = FindChild<CWidget>(m_pPray->GetNode(), "Button_4");
        // The check has a period of one second: 999 ms leave the label empty, and the one
        // millisecond after that sets it off.
        Wheel(999);
        EXPECT_EQ(LabelText(m_pPray, "Image_3:Text_1"), "") << c.name;
        Wheel(1);
        // 3725.5 s less the few milliseconds spent leave 3725 whole seconds, which is 1 h, 2 min
        // and 5 s. Hours are not wrapped at 24, and the numbers are padded with a blank, not a
        // zero.
        EXPECT_EQ(LabelText(m_pPray, "Image_3:Text_1"), c.countdown) << c.name;
        EXPECT_EQ(LabelText(m_pPray, "Image_12_0:Text_4"), c.onePrice) << c.name;
        EXPECT_EQ(CountChildren(draw, "xin"), c.due ? 1 : 0) << c.name;
        EXPECT_EQ(CountChildren(entry, "xin"), c.due ? 1 : 0) << c.name;
        EXPECT_EQ(CountChildren(toggle, "xin"), c.due ? 1 : 0) << c.name;
        if (c.due) {
            const SPoint anchor = draw->GetAnchorPointInPoints();
            EXPECT_FLOAT_EQ(draw->GetFirstChild()->GetPositionX(), anchor.x + 80.0f) << c.name;
            EXPECT_FLOAT_EQ(draw->GetFirstChild()->GetPositionY(), anchor.y + 20.0f) << c.name;
        }
        // And again a second later, shown or not.
        Wheel(1000);
        // A marker is added at each due check without the earlier one going away, so two checks
        // give two.
        EXPECT_EQ(CountChildren(draw, "xin"), c.due ? 2 : 0) << c.name;
    }
}

TEST_F(PrayTest, PrayerGoodsReplaceThePriceUntilTheFreeDrawIsDue)
{
    if (!CPropTemplate::GetTemplateByID(CPray::PRAYER_GOODS)) {
        auto* goods = new CPropTemplate();
        goods->SetBase(CPray::PRAYER_GOODS, 0, "Leaf", "", "", 0, 99, 1);
        CPropTemplate::AddTemplate(goods);
    }
    // With a minute still to go no free draw hides the goods, so the label shows their text and
    // their number.
    Open(Account().Pray(static_cast<int64_t>(DueIn(60000)), 0, false));
    ASSERT_TRUE(
        Player()->PickUpProp(CPropTemplate::GetTemplateByID(CPray::PRAYER_GOODS)->CreateProp(), false));
    Player()->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(0)->SetStackCount(3);
    Wheel(1000);
    EXPECT_EQ(LabelText(m_pPray, "Image_12_0:Text_4"), CFormula::Inst().GetNingshenhuaye() + "3");

    // This account's free draw is due, and that wins over the goods in the bag. The page is not
    // rebuilt; its next check picks up the new player.
    SignIn(Account());
    ASSERT_TRUE(
        Player()->PickUpProp(CPropTemplate::GetTemplateByID(CPray::PRAYER_GOODS)->CreateProp(), false));
    Wheel(1000);
    EXPECT_EQ(LabelText(m_pPray, "Image_12_0:Text_4"), "0");
}

TEST_F(PrayTest, TheAnswersRevealThePrizesOnTheDimmedScreen)
{
    Open(Account());
    CSceneNode* overlay = m_pMain->GetBlackPanel();
    const unsigned long long last = GetLocalTime();
    Receive<CS2C_QifuLuckyDrawOne>(CMessageBody(sizeof(CS2C_QifuLuckyDrawOne))
                                       .Put<unsigned short>(4, STONE)
                                       .Put<unsigned char>(6, 2)
                                       .Put<unsigned char>(12, 1)
                                       .Put<unsigned long long>(16, last));
    EXPECT_EQ(Player()->GetLastFreePrayTime(), last);
    // The dimming lasts the chest's timeline: 90 frames.
    EXPECT_EQ(m_pMain->BlackTimeouts, std::vector<unsigned>({ 1500 }));
    ASSERT_EQ(CountChildren(overlay, "baoxiangkaiqi"), 1);
    CPropIcon* prize = m_pPray->GetPrizeIcon();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->GetID(), STONE);
    EXPECT_EQ(prize->GetNode(), FindChild<CWidget>(overlay, "baoxiangkaiqi:Panel_2:Panel_3"));

    // Ten two-byte IDs fill offsets 4 to 23, and ten single bytes follow at 24 to 33. The IDs run
    // 101, 102, 103 and start over, so an icon in the wrong place is noticed.
    CMessageBody ten(sizeof(CS2C_QifuLuckyDrawTen));
    for (int i = 0; i < CPray::TEN; ++i)
        ten.Put<unsigned short>(4 + 2 * i, static_cast<unsigned short>(STONE + i % 3))
            .Put<unsigned char>(24 + i, 1);
    // Exactly the price of ten, and so the smallest amount that still opens the chest; the last
    // answer of the test carries 899.
    ten.Put<unsigned int>(36, 900);
    for (int answer = 0; answer < 2; ++answer)
        Receive<CS2C_QifuLuckyDrawTen>(ten);
    EXPECT_EQ(m_pMain->BlackTimeouts, std::vector<unsigned>({ 1500, 2500, 2500 }));
    ASSERT_EQ(CountChildren(overlay, "baoxiangkaiqi1"), 2);
    // The fields keep the last answer's icons, on the last chest.
    const CSceneNode* last10 = overlay->GetChildAt(overlay->GetChildrenCount() - 1);
    for (int i = 0; i < CPray::TEN; ++i) {
        CPropIcon* icon = m_pPray->GetPrizeTenIcon(i);
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->GetID(), STONE + i % 3) << i;
        // The icon's node lies two levels below its chest, so its grandparent tells which of the
        // two chests it belongs to.
        EXPECT_EQ(icon->GetNode()->GetParent()->GetParent(), last10) << i;
    }

    // Too few diamonds for ten: the notice, no chest.
    Receive<CS2C_QifuLuckyDrawTen>(CMessageBody(sizeof(CS2C_QifuLuckyDrawTen)).Put<unsigned int>(36, 899));
    EXPECT_EQ(TakeNotices(), "no diamonds\n");
    EXPECT_EQ(CountChildren(overlay, "baoxiangkaiqi1"), 2);
}

} // namespace
