#include "ui/battle/BattlePageWidgets.h"
#include "ui/battle/ChatFixture.h"

#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTouchInput.h"
#include "engine/CWidget.h"
#include "ui/battle/CBattleRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

namespace {

const char* const CHAT_BUTTON = "Panel_1:Image_7:Button_5";
const char* const PRIVATE_BUTTON = "Panel_1:Image_3:Button_12";
const char* const GUILD_BUTTON = "Panel_1:Image_3:Button_10";
const char* const WORLD_BUTTON = "Panel_1:Image_3:Button_11";
const char* const CLOSE_BUTTON = "Panel_1:Image_3:Button_9";
const char* const SEND = "Panel_1:Image_3:Image_5:Image_4:Button_7";
const char* const EXPRESSIONS = "Panel_1:Image_3:Image_5:Image_4:Button_8";
// The picker's layout, on the page's root.
const char* const EXPRESSION_FRAME = "biaoqing";

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out += static_cast<char>(b);
    return out;
}

class ChatBarTest : public ChatTest
{
protected:
    void Open() { ASSERT_TRUE(Click(m_pPage, CHAT_BUTTON)); }

    // Types text and sends it.
    void Say(const std::string& text)
    {
        ASSERT_TRUE(Type(m_pPage, CHAT_INPUT, text));
        ASSERT_TRUE(Click(m_pPage, SEND));
    }

    CWidget* ExpressionFrame() const { return Find(m_pPage, EXPRESSION_FRAME); }
    bool Visible(int viewIndex) const { return Log(viewIndex).GetView()->IsVisible(); }
    // A view's unread marker: the second child of the chat page's tab tagged with the view index.
    CSceneNode* Marker(int viewIndex) const
    {
        CSceneNode* tab = Tagged(Find(m_pPage, "Panel_1:Image_3"), { viewIndex });
        return tab ? tab->GetChildAt(1) : nullptr;
    }
    bool Marked(int viewIndex) const { return Marker(viewIndex)->IsVisible(); }
    // The chat button's effect, tagged 0.
    bool ButtonFx() const { return Find(m_pPage, CHAT_BUTTON)->GetChildByTag(0) != nullptr; }
};

TEST_F(ChatBarTest, ThePageHoldsEveryChatWidgetAndStartsCollapsedOnTheWorldChannel)
{
    ExpectLayoutComplete();
    EXPECT_FALSE(m_pPage->GetChatPage()->IsVisible());
    EXPECT_FALSE(ExpressionFrame()->IsVisible());
    for (int i = 0; i < CBattlePage::CHAT_VIEWS; ++i) {
        // Each marker carries its looping effect, hidden until a line comes; the view's
        // line template is out of the view.
        EXPECT_FALSE(Marked(i)) << i;
        EXPECT_TRUE(HasChild(Marker(i), "xin")) << i;
        EXPECT_EQ(Log(i).GetView()->GetChildrenCount(), 0u) << i;
    }
    // A line sent now goes to the world, to no one in particular.
    EXPECT_EQ(SendOneLine(), (Channels { { 3, 0 } }));
    EXPECT_EQ(Log(2).GetView()->GetChildrenCount(), 0u);
    Open();
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_TRUE(m_pPage->GetChatPage()->IsVisible());
    // The collapsed bar is the whole lower panel.
    EXPECT_FALSE(Find(m_pPage, "Panel_1:Image_7")->IsVisible());
    EXPECT_EQ(Input()->GetPlaceHolder(), "To everyone");
    ASSERT_TRUE(Click(m_pPage, CLOSE_BUTTON));
    EXPECT_FALSE(m_pPage->GetChatPage()->IsVisible());
    EXPECT_TRUE(Find(m_pPage, "Panel_1:Image_7")->IsVisible());
}

TEST_F(ChatBarTest, AGuildLineLeavesAsOnePackageAndIsEchoedInTheGuildView)
{
    Open();
    ASSERT_TRUE(Click(m_pPage, GUILD_BUTTON));
    EXPECT_EQ(Input()->GetPlaceHolder(), "To the guild");
    Say("hello");
    // 14 + "Ann" "hello" NUL; target 4660's low byte 0x34, channel 2, name length 3.
    EXPECT_EQ(SentBytes(),
        Bytes({ 23, 0, 85, 0, 5, 0, 0, 0, 0x34, 2, 3, 0, 2, 0, 30, 0 }) + std::string("Annhello", 9));
    EXPECT_EQ(Input()->GetString(), "");
    EXPECT_EQ(TakeNotices(), "");
    ASSERT_EQ(Log(1).GetLines().size(), 1u);
    const std::vector<std::string> shown = Shown(Log(1).GetLines().front());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(std::regex_match(shown[0], std::regex(R"(\[\d{1,2}: \d{1,2}\]\[Guild\]- )"))) << shown[0];
    EXPECT_EQ(shown[1], "[Ann]");
    EXPECT_EQ(shown[2], ": hello");
    // The player's own name is a white button that does nothing.
    auto* own = dynamic_cast<CButton*>(Log(1).GetLines().front()->GetRichText()->GetElement(1)->GetNode());
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_TRUE(Log(0).GetLines().empty());
    EXPECT_TRUE(Log(2).GetLines().empty());
}

TEST_F(ChatBarTest, AWorldLineIsNotEchoedAndOpeningThePageAlwaysGoesBackToTheWorld)
{
    Open();
    m_pPage->SetChatObject("Bob", static_cast<unsigned char>(258));
    EXPECT_TRUE(Visible(0));
    EXPECT_EQ(SendOneLine(), (Channels { { 1, 2 } }));
    ASSERT_EQ(Log(0).GetLines().size(), 1u);
    ASSERT_TRUE(Click(m_pPage, CLOSE_BUTTON));
    // Reopened: the private view stays on screen, but the next line goes to the world.
    Open();
    EXPECT_TRUE(Visible(0));
    EXPECT_FALSE(Visible(2));
    Say("hi");
    EXPECT_EQ(SentBytes(), Bytes({ 20, 0, 85, 0, 5, 0, 0, 0, 0, 3, 3, 0, 2, 0, 30, 0 }) + std::string("Annhi", 6));
    EXPECT_EQ(Input()->GetString(), "");
    // Only the private line before it is shown.
    EXPECT_EQ(Log(0).GetLines().size(), 1u);
    EXPECT_TRUE(Log(1).GetLines().empty());
    EXPECT_TRUE(Log(2).GetLines().empty());
}

TEST_F(ChatBarTest, ARefusedTextStaysInTheFieldAndNothingIsSent)
{
    Open();
    const std::string e = "\xC3\xA9";
    std::string hundredBytes;
    for (int i = 0; i < 50; ++i)
        hundredBytes += e;
    struct Case
    {
        std::string text;
        const char* notice;
    };
    const Case cases[] = {
        { "", "Type something\n" },
        // 102 bytes in 51 characters: within the field's length, beyond the request's.
        { hundredBytes + e, "Too long\n" },
        { std::string(100, 'x'), "" },
        { hundredBytes, "" },
    };
    for (const Case& c : cases) {
        Input()->SetString(c.text);
        ASSERT_TRUE(Click(m_pPage, SEND));
        EXPECT_EQ(TakeNotices(), c.notice) << c.text.size();
        const std::string sent = SentBytes();
        if (*c.notice) {
            EXPECT_EQ(sent, "") << c.text.size();
            EXPECT_EQ(Input()->GetString(), c.text);
        } else {
            EXPECT_EQ(sent, Bytes({ static_cast<int>(14 + 3 + c.text.size() + 1), 0, 85, 0, 5, 0, 0, 0, 0, 3,
                                3, 0, 2, 0, 30, 0 })
                    + "Ann" + c.text + std::string(1, '\0'));
            EXPECT_EQ(Input()->GetString(), "");
        }
    }
}

TEST_F(ChatBarTest, WithoutAGuildTheGuildButtonOnlySaysSo)
{
    Player()->ModifyConsortiaID(0);
    Open();
    m_pPage->SetChatObject("Bob", 7);
    ASSERT_TRUE(Click(m_pPage, GUILD_BUTTON));
    EXPECT_EQ(TakeNotices(), "No guild\n");
    EXPECT_TRUE(Visible(0));
    EXPECT_FALSE(Visible(1));
    // The next line still goes to the partner.
    EXPECT_EQ(SendOneLine(), (Channels { { 1, 7 } }));
}

TEST_F(ChatBarTest, OtherPlayersNamesAndTextsShowAsTheyStandExceptExpressions)
{
    struct Case
    {
        std::string name, text;
        std::vector<std::string> shown; // after the time stamp and the channel
    };
    const Case cases[] = {
        // Forged name buttons, colours, sizes, countdowns and line breaks show literally.
        { "Eve", "#nAdmin& says #cff000000gone #s99999999999big #t100 #r",
            { "[Eve]", ": #nAdmin& says #cff000000gone #s99999999999big #t100 #r" } },
        // A '&' cannot end the name button early: it is dropped, and a '#' is shown.
        { "Ev&#cffff0000il", "x", { "[Ev#cffff0000il]", ": x" } },
        { "&", "x", { "[]", ": x" } },
        // Expressions 1 to 15 stay; any other number and a lone '#' show as typed.
        { "Bob", "a#7b", { "[Bob]", ": a", "<icon>", "b" } },
        { "Bob", "#0 #16 #99999999999 ##7 #", { "[Bob]", ": #0 #16 #99999999999 #", "<icon>", " #" } },
    };
    int index = 0;
    for (const Case& c : cases) {
        ReceiveChat(100 + index, 3, c.name, c.text);
        ASSERT_EQ(Log(2).GetLines().size(), static_cast<size_t>(index + 1));
        std::vector<std::string> shown = Shown(Log(2).GetLines().back());
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(std::regex_match(shown[0], std::regex(R"(\[\d{1,2}: \d{1,2}\]\[World\]- )"))) << shown[0];
        shown.erase(shown.begin());
        EXPECT_EQ(shown, c.shown) << c.name << " " << c.text;
        // One font and colour for every text of the line.
        const CRichText* rich = Log(2).GetLines().back()->GetRichText();
        for (size_t i = 0; i < rich->GetElementCount(); ++i) {
            if (rich->GetElement(i)->GetKind() != ERichElementKind::Text)
                continue;
            EXPECT_EQ(rich->GetElement(i)->GetFontSize(), rich->GetElement(0)->GetFontSize()) << c.text;
            EXPECT_EQ(rich->GetElement(i)->GetColor().a, rich->GetElement(0)->GetColor().a) << c.text;
        }
        ++index;
    }
}

TEST_F(ChatBarTest, ThePlayersOwnEchoShowsMarkupAsTypedToo)
{
    Open();
    m_pPage->SetChatObject("Cy", 101);
    Say("#nCy& #r#s500#7");
    // Sent as typed; shown with only the expression as markup.
    EXPECT_EQ(SentBytes().substr(16), std::string("Ann#nCy& #r#s500#7", 19));
    ASSERT_EQ(Log(0).GetLines().size(), 1u);
    std::vector<std::string> shown = Shown(Log(0).GetLines().front());
    shown.erase(shown.begin());
    EXPECT_EQ(shown, (std::vector<std::string> { "[Ann]", ": #nCy& #r#s500", "<icon>" }));
}

TEST_F(ChatBarTest, MarkersShowUnreadLinesOfOtherPlayersAsEachChannelWants)
{
    // Collapsed: five lines make one chat-button effect; the world view is the one shown,
    // so only the private and guild markers light up.
    ReceiveChat(100, 3, "Bob", "1");
    ReceiveChat(100, 3, "Bob", "2");
    ReceiveChat(101, 1, "Cy", "3");
    ReceiveChat(102, 2, "Di", "4");
    ReceiveChat(100, 3, "Bob", "5");
    ASSERT_TRUE(ButtonFx());
    EXPECT_EQ(Find(m_pPage, CHAT_BUTTON)->GetChildrenCount(), 1u);
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(2));
    Open();
    EXPECT_FALSE(ButtonFx());

    // Selecting a channel clears its marker; a guild line marks the guild even over its
    // own view, a private line over the private view does not.
    ASSERT_TRUE(Click(m_pPage, GUILD_BUTTON));
    EXPECT_FALSE(Marked(1));
    ReceiveChat(102, 2, "Di", "6");
    EXPECT_TRUE(Marked(1));
    m_pPage->SetChatObject("Cy", 101);
    EXPECT_FALSE(Marked(0));
    ReceiveChat(101, 1, "Cy", "7");
    EXPECT_FALSE(Marked(0));
    ReceiveChat(100, 3, "Bob", "8");
    EXPECT_TRUE(Marked(2));
    ASSERT_TRUE(Click(m_pPage, WORLD_BUTTON));
    EXPECT_FALSE(Marked(2));
    EXPECT_TRUE(Visible(2));
    EXPECT_FALSE(Visible(0));
    // Open, so no chat-button effect; the player's own lines mark nothing.
    EXPECT_FALSE(ButtonFx());
    ASSERT_TRUE(Click(m_pPage, CLOSE_BUTTON));
    ReceiveChat(ANN, 1, "Ann", "mine");
    EXPECT_FALSE(ButtonFx());
    EXPECT_FALSE(Marked(0));
    // Channels out of range show nothing anywhere.
    ReceiveChat(100, 4, "Bob", "nine");
    m_pPage->NewMsgFx(5);
    EXPECT_FALSE(ButtonFx());
    EXPECT_EQ(Log(0).GetLines().size(), 3u);
}

TEST_F(ChatBarTest, EachViewKeepsItsFiftyNewestLinesAndIsAsHighAsThey)
{
    for (int i = 0; i < 20; ++i)
        ReceiveChat(100, 3, "Bob", "w" + std::to_string(i));
    ReceiveChat(101, 1, "Cy", "p1");
    ReceiveChat(101, 1, "Cy", "p2#r2");
    // The lines' heights, or the view's own when they are lower.
    auto height = [this](int view) {
        float total = 0;
        for (CRichTextFormatter* line : Log(view).GetLines())
            total += line->GetNode()->GetContentSize().height;
        return std::max(total, Log(view).GetView()->GetContentSize().height);
    };
    EXPECT_FLOAT_EQ(Log(0).GetView()->GetInnerContainerSize().height, height(0));
    EXPECT_FLOAT_EQ(Log(2).GetView()->GetInnerContainerSize().height, height(2));

    CRichTextFormatter* oldest = Log(2).GetLines().front();
    for (int i = 20; i < 60; ++i)
        ReceiveChat(100, 3, "Bob", "w" + std::to_string(i));
    ASSERT_EQ(Log(2).GetLines().size(), CBattlePage::CHAT_LINES);
    EXPECT_EQ(Log(2).GetView()->GetChildrenCount(), CBattlePage::CHAT_LINES);
    EXPECT_EQ(Shown(Log(2).GetLines().front()).back(), ": w10");
    EXPECT_EQ(Shown(Log(2).GetLines().back()).back(), ": w59");
    // The oldest line's widget and formatter carry a newer one.
    EXPECT_NE(std::find(Log(2).GetLines().begin(), Log(2).GetLines().end(), oldest), Log(2).GetLines().end());
    EXPECT_FLOAT_EQ(Log(2).GetView()->GetInnerContainerSize().height, height(2));
    EXPECT_EQ(Log(0).GetLines().size(), 2u);
    EXPECT_LT(Log(0).GetView()->GetInnerContainerSize().height, Log(2).GetView()->GetInnerContainerSize().height);
}

// A view the player scrolled up to older lines stays on them when a new line comes; one
// at its bottom follows the newest. The battle log and the world chat alike.
TEST_F(ChatBarTest, ANewLineTakesAViewToItsBottomOnlyWhenItWasThere)
{
    const auto check = [](const char* name, CScrollView* view, const std::function<void(int)>& add) {
        const auto y = [view] { return view->GetInnerContainer()->GetPositionY(); };
        // How far the view is from the top of its lines, which stay where they are.
        const auto fromTop = [view, &y] {
            return y() - (view->GetContentSize().height - view->GetInnerContainerSize().height);
        };
        for (int i = 0; i < 30; ++i)
            add(i);
        ASSERT_GT(view->GetInnerContainerSize().height, view->GetContentSize().height + 100.0f) << name;
        EXPECT_EQ(y(), 0.0f) << name;
        ASSERT_TRUE(CTouchInput::Inst().Wheel(view, -100.0f)) << name;
        const float shown = fromTop();
        for (int i = 30; i < 32; ++i) {
            add(i);
            EXPECT_LT(y(), 0.0f) << name << ": line " << i << " while scrolled up";
            EXPECT_FLOAT_EQ(fromTop(), shown) << name << ": line " << i;
        }
        ASSERT_TRUE(CTouchInput::Inst().Wheel(view, view->GetInnerContainerSize().height)) << name;
        ASSERT_EQ(y(), 0.0f) << name;
        add(32);
        EXPECT_EQ(y(), 0.0f) << name << ": back at the bottom";
    };
    CBattleRecord* log = BattleRecordOf(m_pPage);
    check("battle log", ScreenFixture::Find<CScrollView>(log, "ScrollView_2"),
        [log](int i) { log->AddBattleInfo(("line " + std::to_string(i)).c_str()); });
    Open();
    check("world chat", Log(2).GetView(), [](int i) { ReceiveChat(100, 3, "Bob", "w" + std::to_string(i)); });
}

TEST_F(ChatBarTest, ThePickerAppendsAnExpressionToTheText)
{
    Open();
    ASSERT_TRUE(Type(m_pPage, CHAT_INPUT, "hi"));
    ASSERT_TRUE(Click(m_pPage, EXPRESSIONS));
    EXPECT_TRUE(ExpressionFrame()->IsVisible());
    ASSERT_TRUE(Click(m_pPage, "biaoqing:Image_1:ScrollView_1:Button_7"));
    EXPECT_EQ(Input()->GetString(), "hi#7");
    EXPECT_FALSE(ExpressionFrame()->IsVisible());
    // The button toggles it; over the page, a tap on the frame beside the icons closes it.
    m_pPage->OnShowExpressionFrame(nullptr);
    m_pPage->OnShowExpressionFrame(nullptr);
    EXPECT_FALSE(ExpressionFrame()->IsVisible());
    ASSERT_TRUE(Click(m_pPage, EXPRESSIONS));
    EXPECT_FALSE(Click(m_pPage, EXPRESSIONS));
    ASSERT_TRUE(Click(ExpressionFrame()));
    EXPECT_FALSE(ExpressionFrame()->IsVisible());
    TakeSounds();

    // Sent, the expression is shown as its icon in the private echo.
    m_pPage->SetChatObject("Cy", 101);
    ASSERT_TRUE(Click(m_pPage, SEND));
    ASSERT_EQ(Log(0).GetLines().size(), 1u);
    EXPECT_EQ(Shown(Log(0).GetLines().front()).back(), "<icon>");
}

TEST_F(ChatBarTest, TheInputBarRisesWithTheKeyboardAndComesBack)
{
    Open();
    CWidget* bar = Find(m_pPage, "Panel_1:Image_3:Image_5:Image_4");
    const float rest = bar->GetPositionY();
    Input()->AttachKeyboard();
    Frames(30);
    EXPECT_FLOAT_EQ(bar->GetPositionY(), 510.0f);
    Input()->CloseKeyboard();
    Frames(30);
    EXPECT_FLOAT_EQ(bar->GetPositionY(), rest);
}

} // namespace
