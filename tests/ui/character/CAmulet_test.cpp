// The amulet exchange and the amulet view: the cards' buttons for the level held, the
// one-second refresh and its red dots, the exchange request and its answer, and the view
// of a level's values.
#include "ui/character/ItemScreenTest.h"

#include "battle/CPlayerCharacter.h"
#include "data/SAmulet.h"
#include "engine/CListView.h"
#include "engine/CTextLabel.h"
#include "engine/TRetained.h"
#include "model/AmuletBonus.h"
#include "model/EPlayerEvent.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ExchangeMessages.h"
#include "ui/character/CAmulet.h"
#include "ui/character/CAmuletPage.h"
#include "ui/character/CEquipmentPage.h"

#include <gtest/gtest.h>

namespace {

class AmuletTest : public ItemScreenTest
{
protected:
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        AddTexts({ { "general_info_lack_fusion", "Not enough forge points." },
            { "general_info_lack_Level", "Your level is too low." } });
    }
    // The main player at that amulet level with those points, and the screen shown.
    CAmulet* Open(uint8_t level, uint32_t points, uint16_t playerLevel = 20)
    {
        PlayerBlock block = StartingPlayer();
        block.Level(playerLevel);
        block.Record().m_nAmuletLevel = level;
        block.Record().m_nRonglianzhi = points;
        SignIn(block);
        auto* amulet = new CAmulet(nullptr, m_Scene.Get());
        amulet->SetVisible(true);
        TakeSounds();
        return amulet;
    }
    // The cards stand in the list in the order of their levels.
    static CWidget* Card(CAmulet* amulet, size_t card)
    {
        const auto* list = Find<CListView>(amulet, "Image_10:Image_11:Image_1:ListView_1");
        return list && card < list->GetChildrenCount() ? dynamic_cast<CWidget*>(list->GetChildren()[card]) : nullptr;
    }
    static CWidget* CardButton(CAmulet* amulet, int card, const char* name)
    {
        // Card 0 has no second view button: looked for without counting as a miss.
        CSceneNode* face = FindChild<CWidget>(Card(amulet, static_cast<size_t>(card)), "Image_9");
        for (CSceneNode* child : face ? face->GetChildren() : std::vector<CSceneNode*>())
            if (child->GetName() == name)
                return dynamic_cast<CWidget*>(child);
        return nullptr;
    }
    // Per card: e enabled and bright, d disabled and dim, - disabled but bright, '.' none.
    static std::string States(CAmulet* amulet, const char* name)
    {
        std::string states;
        for (int i = 0; i < CAmulet::CARDS; ++i) {
            const CWidget* button = CardButton(amulet, i, name);
            states += !button ? '.' : button->IsEnabled() ? (button->IsBright() ? 'e' : '?')
                                                          : (button->IsBright() ? '-' : 'd');
        }
        return states;
    }
    static std::string ViewText(const char* name)
    {
        return FindChild<CTextLabel>(CAmuletPage::Inst()->GetNode(), (std::string("Image_7:Image_4:") + name).c_str())
            ->GetString();
    }
};

TEST_F(AmuletTest, OnlyTheNextLevelCanBeBoughtAndOnlyLevelsHeldViewed)
{
    const struct
    {
        uint8_t Level;
        const char* Exchange;
        const char* View;
        const char* Owned;
    } cases[] = {
        // At level 0 even the first card waits for the refresh to find the points enough.
        { 0, "dddddddddd", "----------", ".---------" },
        { 3, "dddedddddd", "eee-------", ".eee------" },
        { 10, "dddddddddd", "eeeeeeeeee", ".eeeeeeeee" },
    };
    for (const auto& c : cases) {
        CAmulet* amulet = Open(c.Level, 0);
        ExpectLayoutComplete();
        EXPECT_EQ(CAmulet::Inst(), amulet);
        EXPECT_EQ(States(amulet, "Button_2"), c.Exchange) << int(c.Level);
        EXPECT_EQ(States(amulet, "Button_3"), c.View) << int(c.Level);
        EXPECT_EQ(States(amulet, "Button_8"), c.Owned) << int(c.Level);
    }
    // The cards list the levels 1 to 10 with their prices.
    CAmulet* amulet = CAmulet::Inst();
    const CListView* list = Find<CListView>(amulet, "Image_10:Image_11:Image_1:ListView_1");
    ASSERT_EQ(list->GetChildrenCount(), 10u);
    EXPECT_EQ(FindChild<CTextLabel>(Card(amulet, 0), "Image_9:Image_7:Text_1")->GetString(), "300");
    EXPECT_EQ(FindChild<CTextLabel>(Card(amulet, 9), "Image_9:Image_7:Text_1")->GetString(), "30000");
}

TEST_F(AmuletTest, TheRefreshEnablesTheFirstCardOnceThePointsReachItsPrice)
{
    CAmulet* amulet = Open(0, 299);
    Wheel(1000);
    EXPECT_EQ(LabelText(amulet, "Image_10:Image_11:Image_1:Image_14:Text_2"), "299");
    EXPECT_EQ(States(amulet, "Button_2"), "dddddddddd");
    Receive<CS2C_ModifyRonglianzhi>(CMessageBody(sizeof(CS2C_ModifyRonglianzhi)).Put<int>(4, 1));
    TakeNotices();
    Wheel(999);
    EXPECT_EQ(States(amulet, "Button_2"), "dddddddddd");
    Wheel(1);
    EXPECT_EQ(LabelText(amulet, "Image_10:Image_11:Image_1:Image_14:Text_2"), "300");
    EXPECT_EQ(States(amulet, "Button_2"), "eddddddddd");
    // Nobody signed in: the refresh only keeps going.
    SignOut();
    Wheel(3000);
    SignIn(StartingPlayer());
    Wheel(1000);
    EXPECT_EQ(LabelText(amulet, "Image_10:Image_11:Image_1:Image_14:Text_2"), "0");
}

TEST_F(AmuletTest, RedDotsPulseWhileTheNextLevelIsAffordable)
{
    auto* page = new CEquipmentPage(nullptr, m_Scene.Get());
    const struct
    {
        uint8_t Level;
        uint32_t Points;
        uint16_t PlayerLevel;
        bool Dots;
    } cases[] = {
        // Level 4 costs 4800 points and needs player level 20.
        { 3, 4800, 20, true },
        { 3, 4799, 20, false },
        { 3, 4800, 19, false },
        { 10, 100000, 60, false },
    };
    for (const auto& c : cases) {
        CAmulet* amulet = Open(c.Level, c.Points, c.PlayerLevel);
        CWidget* next = c.Level < 10 ? CardButton(amulet, c.Level, "Button_2") : nullptr;
        CWidget* pageDot = Find(page, "heidi:Button_8_0_2_5_0");
        const size_t before = pageDot->GetChildrenCount();
        Wheel(1000);
        EXPECT_EQ(next && HasChild(next, "xin"), c.Dots) << int(c.Level) << " " << c.Points;
        EXPECT_EQ(pageDot->GetChildrenCount() > before, c.Dots) << int(c.Level) << " " << c.Points;
        // A dot lives for its timeline and the next second plays it again.
        Frames(40, 1.0f / 60.0f);
        EXPECT_FALSE(next && HasChild(next, "xin"));
        Wheel(1000);
        EXPECT_EQ(next && HasChild(next, "xin"), c.Dots);
        Frames(40, 1.0f / 60.0f);
        amulet->GetNode()->RemoveFromParent(true);
    }
}

TEST_F(AmuletTest, AnExchangeAsksForTheNextLevelAndItsAnswerAppliesIt)
{
    auto* page = new CEquipmentPage(nullptr, m_Scene.Get());
    CAmulet* amulet = Open(0, 300, 20);
    page->SetVisible(false);
    page->SetVisible(true);
    Wheel(1000);
    ASSERT_TRUE(Click(CardButton(amulet, 0, "Button_2")));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/zhuangbei.wav" });
    CC2S_Hufuduihuan request;
    request.m_nPlayerLevel = 20;
    request.m_nAmuletLevel = 0;
    request.m_nRonglianzhi = 300;
    EXPECT_EQ(SentBytes(), Bytes(request));

    // Refused: the model's notice, nothing changed.
    Receive<CS2C_Hufuduihuan>(CMessageBody(sizeof(CS2C_Hufuduihuan)).Put<uint16_t>(4, 20).Put<uint8_t>(6, 0));
    EXPECT_EQ(TakeNotices(), "Not enough forge points. OR Your level is too low.\n");
    EXPECT_EQ(States(amulet, "Button_2"), "eddddddddd");

    const int32_t* orig = Player()->GetCharacter()->GetOrigAttrs();
    const std::vector<int32_t> before(orig, orig + CHAR_ATTR_COUNT);
    Receive<CS2C_Hufuduihuan>(CMessageBody(sizeof(CS2C_Hufuduihuan)).Put<uint16_t>(4, 20).Put<uint8_t>(6, 1));
    EXPECT_EQ(TakeNotices().rfind("#cff00ff00Accuracy +10\n", 0), 0u);
    EXPECT_EQ(Player()->GetAmuletLevel(), 1);
    EXPECT_EQ(States(amulet, "Button_2"), "dedddddddd");
    EXPECT_EQ(States(amulet, "Button_3"), "e---------");
    EXPECT_EQ(States(amulet, "Button_8"), ".e--------");
    // Level 1's values over level 0's: accuracy 10, each primary attribute 4, experience 50.
    for (int attr = 0; attr < CHAR_ATTR_COUNT; ++attr) {
        const int rise = attr == CHAR_ATTR_ACCURACY ? 10 : attr <= CHAR_ATTR_PRIMARY_3 ? 4
            : attr == CHAR_ATTR_EXP_BONUS                                             ? 50
                                                                                      : 0;
        EXPECT_EQ(orig[attr] - before[attr], rise) << attr;
    }
    CWidget* panel = amulet->GetCardPanel(0);
    EXPECT_TRUE(HasChild(panel, "Node"));
    EXPECT_TRUE(FindChild<CWidget>(panel, "Image_1")->IsVisible());
    EXPECT_EQ(ChildNames(Find(page, "heidi:Button_8_0_2_5_0:Panel_amulet")), std::vector<std::string> { "hufu1" });
    // The bought level's effect goes at the end of its timeline.
    Frames(70, 1.0f / 60.0f);
    EXPECT_FALSE(HasChild(panel, "Node"));
}

TEST_F(AmuletTest, ALevelWhoseColumnFallsLowersThatValue)
{
    SAmulet before;
    before.AccuracyBonus = 30;
    before.PrimaryBonus = 8;
    before.ExpBonus = 100;
    SAmulet now = before;
    now.AccuracyBonus = 20;
    now.PrimaryBonus = 12;
    const int32_t* orig = Player()->GetCharacter()->GetOrigAttrs();
    const std::vector<int32_t> was(orig, orig + CHAR_ATTR_COUNT);
    AddAmuletRowBonus(*Player()->GetCharacter(), &now, &before);
    EXPECT_EQ(orig[CHAR_ATTR_ACCURACY] - was[CHAR_ATTR_ACCURACY], -10);
    EXPECT_EQ(orig[CHAR_ATTR_PRIMARY_2] - was[CHAR_ATTR_PRIMARY_2], 4);
    EXPECT_EQ(orig[CHAR_ATTR_EXP_BONUS], was[CHAR_ATTR_EXP_BONUS]);
    // A missing row is all zeros: the whole of the other row.
    AddAmuletRowBonus(*Player()->GetCharacter(), nullptr, &now);
    EXPECT_EQ(orig[CHAR_ATTR_ACCURACY] - was[CHAR_ATTR_ACCURACY], -30);
    TakeNotices();
}

TEST_F(AmuletTest, TheViewShowsTheLevelOfTheTappedButton)
{
    CAmulet* amulet = Open(3, 0);
    CAmuletPage* view = CAmuletPage::Inst();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode()->GetParent(), amulet->GetNode());
    EXPECT_FALSE(view->IsVisible());
    EXPECT_FALSE(FindChild<CWidget>(view->GetNode(), "Image_7:Image_4:Button_2_0")->IsVisible());
    EXPECT_FALSE(FindChild<CWidget>(view->GetNode(), "Image_7:Image_4:Image_1_0")->IsVisible());

    ASSERT_TRUE(Click(CardButton(amulet, 1, "Button_3")));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(ViewText("Text_1"), "Amulet 2");
    EXPECT_EQ(ViewText("Text_2"), "An amulet of level 2.");
    for (const char* name : { "Text_3", "Text_4", "Text_5", "Text_6" })
        EXPECT_EQ(ViewText(name), "8") << name;
    EXPECT_EQ(ViewText("Text_8"), "Accuracy +20, experience +1.00%");
    EXPECT_EQ(ViewText("Text_8_1"), "20");
    EXPECT_EQ(ViewText("Text_7"), std::to_string(Player()->GetZhanli()));
    EXPECT_FALSE(FindChild<CWidget>(view->GetNode(), "Image_7:Image_4:Text_8_0_1")->IsVisible());

    // A tag of no level leaves what was shown.
    TRetained<CWidget> stray(new CWidget());
    stray->SetTag(264);
    view->ShowAmuletPage(stray.Get());
    EXPECT_EQ(ViewText("Text_1"), "Amulet 2");

    // The combat power follows the player while the view shows, and not once it closed.
    Player()->GetCharacter()->ModifyOrigAttr(CHAR_ATTR_PRIMARY_0, 500);
    Player()->Trigger(PLAYER_EVENT_ATTRS, nullptr);
    EXPECT_EQ(ViewText("Text_7"), std::to_string(Player()->GetZhanli()));
    ASSERT_TRUE(Click(FindChild<CWidget>(view->GetNode(), "Image_7:Image_4:Button_2")));
    EXPECT_FALSE(view->IsVisible());
    const std::string shown = ViewText("Text_7");
    Player()->GetCharacter()->ModifyOrigAttr(CHAR_ATTR_PRIMARY_0, 500);
    Player()->Trigger(PLAYER_EVENT_ATTRS, nullptr);
    EXPECT_EQ(ViewText("Text_7"), shown);
}

TEST_F(AmuletTest, EveryViewButtonShowsTheLevelOfItsCard)
{
    // A card's view button shows its own level, its second view button the one before.
    CAmulet* amulet = Open(0, 0);
    for (int card = 0; card < CAmulet::CARDS; ++card) {
        EXPECT_EQ(CAmuletPage::LevelOfTag(CardButton(amulet, card, "Button_3")->GetTag()), card + 1) << card;
        if (card > 0) {
            EXPECT_EQ(CAmuletPage::LevelOfTag(CardButton(amulet, card, "Button_8")->GetTag()), card) << card;
        }
    }
    EXPECT_EQ(CAmuletPage::LevelOfTag(264), 0);
}

} // namespace
