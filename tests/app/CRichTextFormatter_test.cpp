/*
 * Puts a formatter in the place of a styled label, feeds it markup and checks the rich text
 * elements that come out. The icon templates are loaded once for the suite, and every test then
 * starts with a new panel, label and formatter. Show turns an element into a short string, so
 * whole contents are compared as lists. Countdowns move only when a test advances the game
 * object's time. Clicks on names are followed through the main player and its connection to the
 * bytes written to a fake transport.
 */
#include "engine/FakeLoadContext.h"
#include "engine/SceneFixture.h"

#include "CommonFile/CPackageConn.h"
#include "app/CGame.h"
#include "uikit/CRichTextFormatter.h"
#include "engine/CButton.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CTouchInput.h"
#include "model/CPlayer.h"
#include "protocol/SPlayerCreateContext.h"
#include "support/FakeConnection.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A signed-in player whose requests land in a fake transport.
class CSignedIn
{
public:
    explicit CSignedIn(const char* name)
        : m_Conn(95)
    {
        m_Conn.Accept(&m_Transport);
        SPlayerCreateContext ctx;
        // For a name shorter than the bound, such as "Me", strncpy fills the rest of the range
        // with zeros, so the name is terminated.
        std::strncpy(ctx.m_szName, name, sizeof ctx.m_szName - 1);
        CPlayer::CreateMainPlayer(&m_Conn)->Init(ctx);
    }
    // The destructor body runs before the members are destroyed, so the player goes while the
    // connection it was created with still exists. Leaving the object's scope is how a test signs
    // out.
    ~CSignedIn() { CPlayer::DestroyMainPlayer(); }

    // Requests wait in the connection's buffer until this flush, so two clicks made before one
    // call come out as a single write.
    std::vector<std::string> Sent()
    {
        m_Conn.FlushSendBuf();
        return m_Transport.Writes;
    }

private:
    CPackageConn m_Conn;
    CFakeConnection m_Transport;
};

// What the widget shows, one element per entry.
std::string Show(const CRichElement* e)
{
    switch (e->GetKind()) {
    case ERichElementKind::Text: {
        const SColor& c = e->GetColor();
        // Text, then colour as r,g,b,a, then font size cut to a whole number:
        // "plain@10,20,30,255/20".
        return e->GetText() + "@" + std::to_string(c.r) + "," + std::to_string(c.g) + ","
            + std::to_string(c.b) + "," + std::to_string(c.a) + "/"
            + std::to_string(static_cast<int>(e->GetFontSize()));
    }
    case ERichElementKind::Custom:
        // Names and icons are both custom elements. The button is tried first, so a name shows its
        // title and other nodes fall through to their node name.
        if (auto* b = dynamic_cast<const CButton*>(e->GetNode()))
            return "button:" + b->GetTitleText();
        return "node:" + e->GetNode()->GetName();
    case ERichElementKind::LineBreak:
        return "br";
    }
    return "?";
}

class CRichTextFormatterTest : public SceneFixture
{
protected:
    // Runs once, before the first test of the suite, because the tests that use icons such as #12
    // need the templates already loaded.
    static void SetUpTestSuite()
    {
        CFakeLoadContext ctx;
        CRichTextFormatter::Init(&ctx);
        // The table, then each of its 15 icon layouts, read on the worker side.
        std::vector<std::string> expected;
        // Sixteen rounds make 32 entries. The order is compared as well, so each async step must
        // be followed by its sync step before the next load begins.
        for (int i = 0; i < 16; ++i)
            expected.insert(expected.end(), { "async", "sync" });
        EXPECT_EQ(ctx.m_Calls, expected);
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        m_pPanel = Place<CWidget>(m_Scene.Get(), 0, 0, 640, 400);
        m_pLabel = Place<CTextLabel>(m_pPanel, 30, 40, 300, 50);
        m_pLabel->SetIgnoreContentAdapt(false);
        m_pLabel->SetContentSize({ 300, 50 });
        m_pLabel->SetAnchorPoint({ 0.5f, 1.0f });
        m_pLabel->SetFontSize(20);
        m_pLabel->SetFontName("fonts/main.ttf");
        m_pLabel->SetTextColor({ 10, 20, 30, 255 });
        m_pLabel->SetLocalZOrder(3);
        m_pFormatter = new CRichTextFormatter(m_pLabel);
        m_pRich = m_pFormatter->GetRichText();
        // Clears the effects of earlier tests, so a click test counts only its own sounds.
        CSoundPlayer::Inst().Reset();
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (size_t i = 0; i < m_pRich->GetElementCount(); ++i)
            out.push_back(Show(m_pRich->GetElement(i)));
        return out;
    }

    // Null when the node is not a button. The index counts elements, not buttons: in "- #nBob&: hi
    // #nAnn&" the names are at 1 and 3.
    CButton* ButtonAt(size_t index) const
    {
        return dynamic_cast<CButton*>(m_pRich->GetElement(index)->GetNode());
    }

    CWidget* m_pPanel = nullptr;
    // Out of the scene once the formatter exists, yet still valid while the formatter lives, so a
    // test can change the base style through it.
    CTextLabel* m_pLabel = nullptr;
    CRichTextFormatter* m_pFormatter = nullptr;
    CRichText* m_pRich = nullptr;
};

TEST_F(CRichTextFormatterTest, RichTextTakesTheLabelsPlace)
{
    EXPECT_EQ(m_pRich->GetParent(), m_pPanel);
    EXPECT_EQ(m_pLabel->GetParent(), nullptr);
    // The panel has let go of the label, and the one reference left keeps it alive as the source
    // of the style.
    EXPECT_EQ(m_pLabel->GetRefCount(), 1);
    EXPECT_EQ(m_pPanel->GetChildrenCount(), 1u);
    EXPECT_EQ(m_pRich->GetPosition(), (SPoint { 30, 40 }));
    EXPECT_EQ(m_pRich->GetAnchorPoint(), (SPoint { 0.5f, 1.0f }));
    EXPECT_EQ(m_pRich->GetContentSize().width, 300);
    EXPECT_FALSE(m_pRich->IsIgnoreContentAdapt());
    EXPECT_EQ(m_pRich->GetLocalZOrder(), 3);
    EXPECT_EQ(m_pRich->GetUserObject(), m_pFormatter);
    EXPECT_EQ(m_pFormatter->GetNode(), m_pRich);

    // A label that follows its text makes a rich text that does too.
    CTextLabel* sized = Place<CTextLabel>(m_pPanel, 0, 0, 0, 0);
    sized->SetIgnoreContentAdapt(true);
    auto* follower = new CRichTextFormatter(sized);
    EXPECT_TRUE(follower->GetRichText()->IsIgnoreContentAdapt());
}

TEST_F(CRichTextFormatterTest, FormatterAndLabelGoWithTheWidget)
{
    const size_t frames = TLiveCount<CUIFrame>::Live();
    const size_t labels = TLiveCount<CTextLabel>::Live();
    // Leaves a countdown running when the widget is removed. The 3000 ms at the end would cover
    // three of its ticks, so one left registered would be reached.
    m_pFormatter->SetString("#t9 left");
    m_pPanel->RemoveAllChildren();
    EXPECT_EQ(TLiveCount<CUIFrame>::Live(), frames - 1);
    EXPECT_EQ(TLiveCount<CTextLabel>::Live(), labels - 1);
    // Its countdown went with it: the wheel must not call it.
    CGame::Inst()->Update(3000);
}

TEST_F(CRichTextFormatterTest, MarkupBecomesElementsInTheLabelsStyle)
{
    struct SCase
    {
        const char* markup;
        std::vector<std::string> shown;
    };
    // #c takes eight hex digits with alpha first, so ff00ff00 is opaque green. #[ saves the style
    // and #] brings it back, which is why the last "green" is green again; a #] with nothing saved
    // is ignored. #s without digits keeps the size at 40, and a number too big for a 32-bit int
    // ends at the limit of 200. Icon 99 is unknown and leaves no gap, so "a" and "b" join into one
    // element.
    const SCase cases[] = {
        { "", {} },
        { "plain", { "plain@10,20,30,255/20" } },
        { "#cff00ff00green#[#cffff0000red#]green",
            { "green@0,255,0,255/20", "red@255,0,0,255/20", "green@0,255,0,255/20" } },
        { "#]#]base", { "base@10,20,30,255/20" } },
        { "#s40big#sx", { "big@10,20,30,255/40", "x@10,20,30,255/40" } },
        { "#s4000000000huge", { "huge@10,20,30,255/200" } },
        { "a#12b", { "a@10,20,30,255/20", "node:Image_12", "b@10,20,30,255/20" } },
        { "a#99b", { "ab@10,20,30,255/20" } },
        { "one#rtwo", { "one@10,20,30,255/20", "br", "two@10,20,30,255/20" } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.markup);
        // One formatter takes the cases in turn, so colour, size or saved styles left over from
        // one would show in the next.
        m_pFormatter->SetString(c.markup);
        EXPECT_EQ(Shown(), c.shown);
        // SetString has to finish the layout itself; nothing here draws a frame that would do it.
        EXPECT_FALSE(m_pRich->NeedsRelayout());
    }
    m_pFormatter->SetString("x");
    EXPECT_EQ(m_pRich->GetElement(0)->GetFontName(), "fonts/main.ttf");
}

// A log's line is set again and again with other markup; the text elements it had are
// reused for the new content. Each content shows as it would on a new formatter: the
// same elements, the same children, the same laid-out size, and a countdown that went
// into a reused element ticks in it.
TEST_F(CRichTextFormatterTest, ContentSetAgainShowsAsOnAFreshFormatter)
{
    const char* const markups[] = { "first#cff00ff00 green#s30 big", "a#12b#12c", "plain",
        "#nBob&: hello there#rsecond row", "x#t3 s", "#t9 left and #t4 more", "", "#cffff0000red",
        "long text past the first line's width, which wraps onto rows of its own in the widget", "one#rtwo" };
    // The second pass goes backwards, so contents meet other leftovers: "plain" first follows the
    // icons and later the name button. At the turn "one#rtwo" is set twice in a row.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < std::size(markups); ++k) {
            const char* markup = markups[pass == 0 ? k : std::size(markups) - 1 - k];
            SCOPED_TRACE(markup);
            m_pFormatter->SetString(markup);
            CTextLabel* label = Place<CTextLabel>(m_pPanel, 30, 40, 300, 50);
            label->SetIgnoreContentAdapt(false);
            label->SetContentSize({ 300, 50 });
            label->SetFontSize(20);
            label->SetFontName("fonts/main.ttf");
            label->SetTextColor({ 10, 20, 30, 255 });
            // The label copies the box and style from SetUp. Anchor and order are left out because
            // neither is compared.
            auto* fresh = new CRichTextFormatter(label);
            fresh->SetString(markup);
            CRichText* shownFresh = fresh->GetRichText();
            std::vector<std::string> expected;
            for (size_t i = 0; i < shownFresh->GetElementCount(); ++i)
                expected.push_back(Show(shownFresh->GetElement(i)));
            EXPECT_EQ(Shown(), expected);
            EXPECT_EQ(m_pRich->GetChildrenCount(), shownFresh->GetChildrenCount());
            EXPECT_EQ(m_pRich->GetContentSize(), shownFresh->GetContentSize());
            EXPECT_EQ(m_pRich->GetLineCount(), shownFresh->GetLineCount());
            // Both formatters got their markup since the last update, so one call moves both
            // countdowns by the same second: "#t3 s" must read 2 in each.
            CGame::Inst()->Update(1000);
            expected.clear();
            for (size_t i = 0; i < shownFresh->GetElementCount(); ++i)
                expected.push_back(Show(shownFresh->GetElement(i)));
            EXPECT_EQ(Shown(), expected) << "a second later";
            // Takes the fresh formatter and its countdown along, so only the reused one carries
            // over into the next round.
            m_pPanel->RemoveChild(shownFresh, true);
        }
    }
}

TEST_F(CRichTextFormatterTest, IconsAreClonesOfTheirTemplate)
{
    m_pFormatter->SetString("#12#12");
    ASSERT_EQ(m_pRich->GetElementCount(), 2u);
    CSceneNode* first = m_pRich->GetElement(0)->GetNode();
    CSceneNode* second = m_pRich->GetElement(1)->GetNode();
    // A node can have only one parent, so the same icon used twice needs two nodes.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetParent(), m_pRich);
    EXPECT_EQ(first->GetContentSize(), (SSize { 32, 32 }));
}

TEST_F(CRichTextFormatterTest, BaseStyleIsReadAgainAtEverySetString)
{
    m_pFormatter->SetString("before");
    m_pLabel->SetTextColor({ 1, 2, 3, 4 });
    m_pLabel->SetFontSize(30);
    m_pFormatter->SetString("after");
    EXPECT_EQ(Shown(), (std::vector<std::string> { "after@1,2,3,4/30" }));
}

TEST_F(CRichTextFormatterTest, CountdownTicksEverySecondDownToZero)
{
    m_pFormatter->SetString("#t5 s");
    std::vector<std::string> seen { m_pRich->GetElement(0)->GetText() };
    // Hidden or not, it keeps counting.
    m_pFormatter->SetVisible(false);
    // Each round stops 1 ms short of the second and then completes it. Seven rounds after the
    // starting "5" give eight entries, the last two showing that zero is not passed.
    for (int i = 0; i < 7; ++i) {
        CGame::Inst()->Update(999);
        const std::string early = m_pRich->GetElement(0)->GetText();
        CGame::Inst()->Update(1);
        EXPECT_EQ(early, seen.back()) << "not before the full second";
        seen.push_back(m_pRich->GetElement(0)->GetText());
        // The tick changes the text and must also lay it out again, as SetString does.
        EXPECT_FALSE(m_pRich->NeedsRelayout());
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "5", "4", "3", "2", "1", "0", "0", "0" }));
    EXPECT_EQ(m_pRich->GetElement(1)->GetText(), " s");
}

TEST_F(CRichTextFormatterTest, CountdownShowsItsDigitsAsWrittenFirst)
{
    m_pFormatter->SetString("#t05");
    EXPECT_EQ(m_pRich->GetElement(0)->GetText(), "05");
    CGame::Inst()->Update(1000);
    // From the first tick on, the text is made from the number, so "05" becomes "4" and not "04".
    EXPECT_EQ(m_pRich->GetElement(0)->GetText(), "4");
}

TEST_F(CRichTextFormatterTest, NewTextStopsTheOldCountdown)
{
    m_pFormatter->SetString("#t9");
    CGame::Inst()->Update(1000);
    m_pFormatter->SetString("#t3 and #t7");
    CGame::Inst()->Update(500);
    // The countdowns from #t3 and #t7 are half a second old here. Had they survived, they would
    // fire 500 ms into the next update, while #t5 needs its own full second to reach 4.
    m_pFormatter->SetString("#t5");
    CGame::Inst()->Update(1000);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "4@10,20,30,255/20" }));
    m_pFormatter->SetString("still");
    CGame::Inst()->Update(2000);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "still@10,20,30,255/20" }));
}

TEST_F(CRichTextFormatterTest, OtherPlayersNamesAreYellowButtonsThatAskForThatPlayer)
{
    // The formatter tells the player's own name from others by the main player, so one must be
    // signed in before the markup is set.
    CSignedIn me("Me");
    m_pFormatter->SetString("- #nBob&: hi #nAnn&");
    EXPECT_EQ(Shown(),
        (std::vector<std::string> {
            "- @10,20,30,255/20", "button:Bob", ": hi @10,20,30,255/20", "button:Ann" }));
    CButton* bob = ButtonAt(1);
    EXPECT_EQ(bob->GetTitleColor(), (SColor { 255, 255, 0, 255 }));
    EXPECT_EQ(bob->GetTitleFontSize(), 28.0f);
    EXPECT_TRUE(bob->IsEnabled());
    EXPECT_TRUE(bob->IsTouchEnabled());
    ASSERT_TRUE(CTouchInput::Inst().Click(bob));
    ASSERT_TRUE(CTouchInput::Inst().Click(ButtonAt(3)));
    const std::vector<std::string> sent = me.Sent();
    // Two requests of 28 bytes in one write: a 4-byte header and a 24-byte name each. The second
    // therefore starts at 28 and its name at 32.
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 56u);
    // Header: length of the rest 26, type 65; then the name, terminated.
    EXPECT_EQ(sent[0].substr(0, 4), std::string("\x1a\x00\x41\x00", 4));
    EXPECT_STREQ(sent[0].c_str() + 4, "Bob");
    EXPECT_STREQ(sent[0].c_str() + 32, "Ann");
    ASSERT_EQ(CSoundPlayer::Inst().GetEffects().size(), 2u);
    EXPECT_EQ(CSoundPlayer::Inst().GetEffects()[0].path, "music/AllButton.wav");
}

TEST_F(CRichTextFormatterTest, OwnNameIsAWhiteButtonThatCannotBeClicked)
{
    CSignedIn me("Me");
    m_pFormatter->SetString("#nMe&");
    CButton* own = ButtonAt(0);
    EXPECT_EQ(own->GetTitleColor(), (SColor { 255, 255, 255, 255 }));
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_FALSE(own->IsTouchEnabled());
    // False means that the touch did not reach the button.
    EXPECT_FALSE(CTouchInput::Inst().Click(own));
    // Even when called directly, it asks for nothing.
    m_pFormatter->OnClick(own);
    EXPECT_TRUE(me.Sent().empty());
}

TEST_F(CRichTextFormatterTest, NameClicksSendNothingWhenEmptyOrSignedOut)
{
    {
        CSignedIn me("Me");
        // The first name is empty, and the second has no closing &, so it runs to the end of the
        // text.
        m_pFormatter->SetString("#n&#nBob");
        EXPECT_EQ(ButtonAt(1)->GetTitleText(), "Bob");
        m_pFormatter->OnClick(ButtonAt(0));
        EXPECT_TRUE(me.Sent().empty());
    }
    // Signed out (kicked out): the chat is still on screen, the click does nothing.
    ASSERT_EQ(CPlayer::GetMainPlayer(), nullptr);
    // The click still lands and returns true; only the request is left out, as there is no main
    // player to send it.
    ASSERT_TRUE(CTouchInput::Inst().Click(ButtonAt(1)));
}

TEST_F(CRichTextFormatterTest, LongNamesAreCutOnACharacterBoundary)
{
    CSignedIn me("Me");
    // 11 two-byte characters and one more: 24 bytes, one too many.
    std::string name;
    for (int i = 0; i < 12; ++i)
        name += "\xc3\xa9";
    m_pFormatter->SetString(("#n" + name + "&").c_str());
    m_pFormatter->OnClick(ButtonAt(0));
    const std::vector<std::string> sent = me.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The 24-byte field keeps one byte for the terminator. A cut at 23 would split the twelfth
    // character, so eleven remain, 22 bytes.
    EXPECT_EQ(std::string(sent[0].c_str() + 4), name.substr(0, 22));
}

} // namespace
