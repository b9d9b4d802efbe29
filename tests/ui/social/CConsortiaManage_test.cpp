// The guild's member management: the member rows, the officer buttons of the member
// popup for each position, the appointment bound to the member sent, the minimum combat
// power input, and the answers applied by the real handlers.
#include "GuildScreenFixture.h"

#include "engine/CCheckBox.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "model/CConsortia.h"
#include "protocol/GuildMessages.h"
#include "protocol/SocialMessages.h"
#include "ui/social/CConsortiaManage.h"
#include "ui/social/CEndConsortia.h"
#include "ui/social/CQuitConsortia.h"
#include "ui/social/CMemberItem.h"

#include <gtest/gtest.h>

namespace {

// The ids serve both as the signed-in player and as the members listed by OpenAs, in this order:
// 11 is row 0, 22 is row 1 and 33 is row 2. The tests pick rows by those indexes, so reordering
// the members there changes whom each test acts on.
const unsigned int CHAIRMAN = 11;
const unsigned int VICE = 22;
const unsigned int MEMBER = 33;

// Paths start at different nodes. SETTINGS, MEMBER_POPUP and QUIT are looked up from the
// management page, TRANSFER, DISMISS and APPOINT from the member popup "huiyuancaozuo", and
// MIN_FIELD from the settings popup "gonghuishezhi".
const char* const SETTINGS = "Image_1:Image_21:Image_16:Button_1_0_0";
const char* const MEMBER_POPUP = "Image_1:Image_21:Image_16:Button_1_0";
const char* const TRANSFER = "Image_10:Image_5:Button_1_1";
const char* const DISMISS = "Image_10:Image_5:Button_1";
const char* const APPOINT = "Image_10:Image_5:Button_1_2";
const char* const MIN_FIELD = "Image_11:Image_6:Image_2:Image_1:TextField_1";
const char* const QUIT = "Image_1:Image_21:Image_16:Button_1";

class GuildManageTest : public GuildScreenFixture
{
protected:
    void SetUp() override
    {
        GuildScreenFixture::SetUp();
        // The position labels and notices are compared as text, so the keys they are looked up by
        // need known values here. The keys must keep this exact spelling.
        AddTexts({
            { "consortia_posititon_1", "chairman" },
            { "consortia_posititon_2", "vice" },
            { "consortia_posititon_3", "member" },
            { "consortia_shezhizhanli", "bad power" },
            { "Set_up_the_success", "saved" },
        });
        m_pManage = CConsortiaManage::Inst();
        ASSERT_NE(m_pManage, nullptr);
    }

    // Signed in as self, a member of guild 900 with Boss (chairman), Aide and Pal;
    // Aide is the vice chairman unless vice is 0. The management page is opened.
    void OpenAs(unsigned int self, unsigned int vice = VICE)
    {
        // The guild id goes into the player's record before the sign-in; the guild itself with its
        // members only arrives with the answer below.
        PlayerBlock block = PlayerBlock().Id(self).Work(1).Level(20);
        block.Record().m_nConsortiaID = 900;
        SignIn(block);
        const std::vector<SMember> members = { { CHAIRMAN, "Boss", 70 }, { VICE, "Aide", 50 }, { MEMBER, "Pal", 20 } };
        Answer(75, 1, 0, GuildBlock(&members, vice));
        // A test may call this several times, and the page can still be open from the pass before.
        // Closing it first makes the press on the guild home the thing that opens it for the new
        // player.
        m_pManage->OnCancelClose();
        ASSERT_TRUE(Click(m_pHome, "Button_1_2"));
        ASSERT_TRUE(m_pManage->IsVisible());
        // Drops whatever the sign-in and the opening sent or announced, so that a test sees only
        // what its own presses cause. Sounds are not dropped: tests that check them call
        // TakeSounds first.
        SentBytes();
        TakeNotices();
    }
    CMemberItem* Row(size_t i) const { return m_pManage->GetRows()[i]; }
    static std::string Tag(CMemberItem* row, int tag)
    {
        return dynamic_cast<CTextLabel*>(row->GetNode()->GetChildByTag(tag))->GetString();
    }
    static CCheckBox* Box(CMemberItem* row)
    {
        return dynamic_cast<CCheckBox*>(row->GetNode()->GetChildByTag(CMemberItem::TAG_SELECT));
    }
    // Picks row i (the first is picked already) and opens its member popup.
    void OpenPopup(size_t i)
    {
        // The picked row's box is disabled and a click on it would fail the assertion, so row 0 is
        // left alone. For any other index the row must not be the current pick.
        if (i != 0) {
            ASSERT_TRUE(Click(Box(Row(i))));
        }
        ASSERT_TRUE(Click(m_pManage, MEMBER_POPUP));
        ASSERT_NE(Find(m_pManage, "huiyuancaozuo"), nullptr);
    }
    // The popup is only hidden when closed, so it can be looked up at any time after the first
    // OpenPopup, but not before it. The path starts below the popup.
    bool Shown(const char* path) const
    {
        return dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(Find(m_pManage, "huiyuancaozuo"), path))->IsVisible();
    }
    CWidget* PopupButton(const char* path) const
    {
        return dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(Find(m_pManage, "huiyuancaozuo"), path));
    }
    // Types into the settings popup's field and confirms.
    void SetMinimum(const std::string& text)
    {
        CWidget* popup = Find(m_pManage, "gonghuishezhi");
        auto* field = dynamic_cast<CTextField*>(CUIFrame::GetChildByPath(popup, MIN_FIELD));
        field->SetString(text);
        ASSERT_TRUE(Click(dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(popup, "Image_11:Image_6:Button_2"))));
    }

    CConsortiaManage* m_pManage = nullptr;
};

TEST_F(GuildManageTest, RowsShowTheMembersAndThePlayersOwnCurrentValues)
{
    OpenAs(MEMBER);
    ASSERT_EQ(m_pManage->GetRows().Size(), 3u);
    EXPECT_EQ(Tag(Row(0), 2), "Boss");
    EXPECT_EQ(Tag(Row(0), 1), "30");
    EXPECT_EQ(Tag(Row(0), 3), "4000");
    EXPECT_EQ(Tag(Row(0), 4), "70");
    EXPECT_EQ(Tag(Row(0), 5), "chairman");
    EXPECT_EQ(Tag(Row(1), 5), "vice");
    EXPECT_EQ(Tag(Row(2), 5), "member");
    // The player's own row: the combat power and contribution the player has now.
    EXPECT_EQ(Tag(Row(2), 3), std::to_string(Player()->GetZhanli()));
    EXPECT_EQ(Tag(Row(2), 4), std::to_string(Player()->GetContribution()));
    EXPECT_EQ(m_pManage->GetSelected(), Row(0));
    EXPECT_FALSE(Box(Row(0))->IsEnabled());
    EXPECT_EQ(LabelText(m_pManage, "Image_1:Image_21:Image_16:Image_13:Image_12:LV:Text_3_0"), "3");
    // The left number is not the count of rows: three members are listed and the label still says
    // 2. The right one is the limit for the guild's level 3.
    EXPECT_EQ(LabelText(m_pManage, "Image_1:Image_21:Image_16:Image_13:Image_12:gonghuirenshu:Text_2"), "2/16");
    EXPECT_EQ(LabelText(m_pManage, "Image_1:Image_21:Image_16:Image_13:Image_12:Text_2_0"), "5000");

    // The popup on the own row shows the member record's values.
    OpenPopup(2);
    // The same member reads differently in the two places: the row follows the live player, while
    // the popup keeps the 4000 and 20 that came with the member list.
    EXPECT_EQ(dynamic_cast<CTextLabel*>(PopupButton("Image_10:Image_5:zidi:Text_1_1_0_1"))->GetString(), "4000");
    EXPECT_EQ(dynamic_cast<CTextLabel*>(PopupButton("Image_10:Image_5:zidi:Text_1_1_0_1_0"))->GetString(), "20");
    EXPECT_EQ(dynamic_cast<CTextLabel*>(PopupButton("Image_10:Image_5:zidi:Text_1_0"))->GetString(), "Pal");
    EXPECT_EQ(ChildNames(PopupButton("Image_10:Image_5:zidi:Panel_1")).size(), 1u);

    // Member details: both relation lists, then the member.
    ASSERT_TRUE(Click(PopupButton("Image_10:Image_5:Button_1_0")));
    CC2S_GetRelationPlayers friends, black;
    friends.m_nRelation = 1;
    friends.m_nRequester = 1;
    black.m_nRelation = 2;
    CC2S_GetPlayerInfoByID details;
    details.m_nPlayerID = MEMBER;
    // The sent bytes are compared as one string, so the order counts as well: relation 1, relation
    // 2, then the member. Only the first request sets a requester.
    EXPECT_EQ(SentBytes(), Bytes(friends) + Bytes(black) + Bytes(details));
    ExpectLayoutComplete();
}

TEST_F(GuildManageTest, OnlyTheChairmanActsOnMembersAndNeverOnHimself)
{
    struct SCase
    {
        const char* name;
        unsigned int self;
        unsigned int vice;
        size_t row;
        bool settings, transfer, dismiss, appoint;
    };
    // Settings depends on the player alone: chairman and vice chairman have it. The other three
    // need the chairman on someone else's row. Dismissal shows just for the vice chairman's row,
    // and appointment just while the post is vacant: with vice 22 the row of 33 offers transfer
    // only, with vice 0 it offers transfer and appointment.
    const SCase cases[] = {
        { "chairman on his own row", CHAIRMAN, VICE, 0, true, false, false, false },
        { "chairman on the vice chairman", CHAIRMAN, VICE, 1, true, true, true, false },
        { "chairman on a member, vice taken", CHAIRMAN, VICE, 2, true, true, false, false },
        { "chairman on a member, no vice", CHAIRMAN, 0, 2, true, true, false, true },
        { "vice chairman on a member", VICE, VICE, 2, true, false, false, false },
        { "member on the vice chairman", MEMBER, VICE, 1, false, false, false, false },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAs(c.self, c.vice);
        EXPECT_EQ(Find(m_pManage, SETTINGS)->IsVisible(), c.settings);
        OpenPopup(c.row);
        // The details button is there in every case, the player's own row included.
        EXPECT_TRUE(Shown("Image_10:Image_5:Button_1_0"));
        EXPECT_EQ(Shown(TRANSFER), c.transfer);
        EXPECT_EQ(Shown(DISMISS), c.dismiss);
        EXPECT_EQ(Shown(APPOINT), c.appoint);
        ASSERT_TRUE(Click(PopupButton("Image_10:Button_3")));
        EXPECT_FALSE(Find(m_pManage, "huiyuancaozuo")->IsVisible());
    }
}

TEST_F(GuildManageTest, TheAppointmentAppliesTheMemberSentNotTheRowPickedSince)
{
    // The post has to be vacant, or the popup would not offer the appointment.
    OpenAs(CHAIRMAN, 0);
    OpenPopup(2);
    ASSERT_TRUE(Click(PopupButton(APPOINT)));
    CC2S_AppointmentViceChairman appoint;
    appoint.m_nPlayerID = MEMBER;
    appoint.m_nConsortiaID = 900;
    EXPECT_EQ(SentBytes(), Bytes(appoint));
    // Another row is picked before the answer comes.
    ASSERT_TRUE(Click(PopupButton("Image_10:Button_3")));
    // Now 22 is picked while the request for 33 is still unanswered. The answer is given without a
    // member, so the page has to remember whom it sent; going by the current pick would make 22
    // the vice chairman.
    ASSERT_TRUE(Click(Box(Row(1))));
    // Clears the sounds of the presses so far, which leaves the single sound below to the answer.
    TakeSounds();
    Answer(70, 1, 0);
    EXPECT_EQ(Player()->GetConsortia()->GetViceChairmanID(), MEMBER);
    EXPECT_EQ(Tag(Row(2), 5), "vice");
    EXPECT_EQ(Tag(Row(1), 5), "member");
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });

    // Transfer and dismissal carry the guild and, for the transfer, the member picked.
    OpenPopup(2);
    ASSERT_TRUE(Click(PopupButton(TRANSFER)));
    // The dismiss button is available because the answer above made 33 the vice chairman. The
    // transfer is still unanswered at this point, so the popup is open for the second press.
    ASSERT_TRUE(Click(PopupButton(DISMISS)));
    CC2S_TransferConsortia transfer;
    transfer.m_nConsortiaID = 900;
    transfer.m_nPlayerID = MEMBER;
    CC2S_FiredViceChairman fire;
    fire.m_nConsortiaID = 900;
    EXPECT_EQ(SentBytes(), Bytes(transfer) + Bytes(fire));
    Answer(71, 1, 0);
    EXPECT_EQ(Player()->GetConsortia()->GetViceChairmanID(), 0u);
    EXPECT_FALSE(Find(m_pManage, "huiyuancaozuo")->IsVisible());
}

TEST_F(GuildManageTest, TheMinimumCombatPowerIsSixDigitsWithoutALeadingZero)
{
    OpenAs(CHAIRMAN);
    ASSERT_TRUE(Click(m_pManage, SETTINGS));
    ASSERT_NE(Find(m_pManage, "gonghuishezhi"), nullptr);
    // The samples cover separate rules: empty text, characters other than digits, a leading zero
    // (which also rules out 0 itself), and more than six digits. "+5" and " 5" matter because the
    // usual number conversions accept them, and the last sample is too large even for 64 bits.
    for (const char* refused : { "", "12a", "-5", "+5", " 5", "0", "0123", "1234567", "99999999999999999999" }) {
        SCOPED_TRACE(refused);
        SetMinimum(refused);
        EXPECT_EQ(TakeNotices(), "bad power\n");
        EXPECT_EQ(SentBytes(), "");
    }
    // Both ends of the accepted range, 1 and 999999. Sending does not close the popup; the answer
    // further down does.
    for (unsigned int accepted : { 1u, 999999u }) {
        SCOPED_TRACE(accepted);
        SetMinimum(std::to_string(accepted));
        CC2S_SetMinFightingForce request;
        request.m_nConsortiaID = 900;
        request.m_nMinFightingForce = accepted;
        EXPECT_EQ(SentBytes(), Bytes(request));
        EXPECT_TRUE(Find(m_pManage, "gonghuishezhi")->IsVisible());
    }
    Receive<CS2C_SetMinFightingForce>(CMessageBody(12).Put<unsigned int>(4, 999999).Put<unsigned char>(8, 1));
    EXPECT_EQ(TakeNotices(), "saved\n");
    EXPECT_FALSE(Find(m_pManage, "gonghuishezhi")->IsVisible());
    EXPECT_EQ(LabelText(m_pManage, "Image_1:Image_21:Image_16:Image_13:Image_12:Text_2_0"), "999999");
    ExpectLayoutComplete();
}

TEST_F(GuildManageTest, TheDigitTestTakesOnlyTheTenDigits)
{
    // A leading zero passes here, though "0123" is refused as a minimum: this function looks at
    // the characters only, and the rules on length and leading zero are applied apart from it.
    EXPECT_TRUE(CConsortiaManage::boValueString("0123456789"));
    // Two samples hold bytes above 0x7F, a superscript digit in Latin-1 and one in UTF-8. A test
    // that depends on the locale could take such bytes for digits.
    for (const char* text : { "", "1 2", "\xB9", "12\xC2\xB2", "1.5" })
        EXPECT_FALSE(CConsortiaManage::boValueString(text)) << text;
}

TEST_F(GuildManageTest, TheChairmanDissolvesAndEveryoneElseQuits)
{
    CQuitConsortia* quit = CQuitConsortia::Inst();
    CEndConsortia* dissolve = CEndConsortia::Inst();
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(dissolve, nullptr);
    for (unsigned int self : { VICE, MEMBER, CHAIRMAN }) {
        SCOPED_TRACE(self);
        OpenAs(self);
        ASSERT_TRUE(Click(m_pManage, QUIT));
        // One button leads to two pages, chosen by whether the player is the chairman. The vice
        // chairman quits like an ordinary member.
        EXPECT_EQ(quit->IsVisible(), self != CHAIRMAN);
        EXPECT_EQ(dissolve->IsVisible(), self == CHAIRMAN);
        // Both pages are cancelled whichever one opened, so the next pass starts with neither
        // showing.
        quit->OnCancel(nullptr);
        dissolve->OnCancel(nullptr);
    }
    EXPECT_EQ(SentBytes(), "");
    ExpectLayoutComplete();
}

TEST_F(GuildManageTest, TheQuitPageIsSilentAndTheAnswerDropsTheGuild)
{
    CQuitConsortia* quit = CQuitConsortia::Inst();
    OpenAs(MEMBER);
    ASSERT_TRUE(Click(m_pManage, QUIT));
    // The press on the management page makes its own sound, which must not count against the quit
    // page.
    TakeSounds();
    ASSERT_TRUE(Click(quit, "Image_18:Image_17:Image_12:Button_4"));
    EXPECT_FALSE(quit->IsVisible());
    // Reopened by a direct call instead of the button, so that no press sound gets in and the
    // check below covers both the cancel and the confirm.
    quit->OnShowPage(nullptr);
    ASSERT_TRUE(Click(quit, "Image_18:Image_17:Image_12:Button_5"));
    EXPECT_TRUE(TakeSounds().empty());
    CC2S_QuitConsortia request;
    request.m_nConsortiaID = 900;
    EXPECT_EQ(SentBytes(), Bytes(request));

    // Refused: nothing changes and the page stays for another try.
    Answer(69, 0, 0);
    EXPECT_EQ(TakeNotices(), "failed\n");
    EXPECT_TRUE(quit->IsVisible());
    EXPECT_NE(Player()->GetConsortia(), nullptr);

    Answer(69, 1, 0);
    EXPECT_EQ(Player()->GetConsortia(), nullptr);
    EXPECT_EQ(Player()->GetConsortiaID(), 0u);
    EXPECT_FALSE(quit->IsVisible());
    EXPECT_FALSE(m_pManage->IsVisible());
}

TEST_F(GuildManageTest, OnlyTheSecondConfirmationDissolves)
{
    CEndConsortia* dissolve = CEndConsortia::Inst();
    OpenAs(CHAIRMAN);
    ASSERT_TRUE(Click(m_pManage, QUIT));
    EXPECT_TRUE(Find(dissolve, "Image_18:Image_9:Image_4:Image_1:Text_1")->IsVisible());
    EXPECT_FALSE(Find(dissolve, "Image_18:Image_9:Image_4:Image_1:Text_1_0")->IsVisible());
    TakeSounds();
    ASSERT_TRUE(Click(dissolve, "Image_18:Image_9:Image_4:Button_2"));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    // The first confirmation only brings up the second step; no request may leave yet.
    EXPECT_EQ(SentBytes(), "");
    // The second step is a copy of the page's board, drawn over it.
    ASSERT_EQ(ChildNames(dissolve->GetNode()), (std::vector<std::string> { "Image_18", "Image_18" }));
    // Both boards carry the name "Image_18", so a path from the page leads to the first one. The
    // copy is reached as the last child, and paths inside it start below the board.
    auto* second = dynamic_cast<CWidget*>(dissolve->GetNode()->GetChildren().back());
    ASSERT_NE(second, nullptr);
    auto inSecond = [second](const char* path) { return dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(second, path)); };
    // The copy shows the other of the two warnings: Text_1 is hidden and Text_1_0 visible, the
    // reverse of the first board.
    EXPECT_FALSE(inSecond("Image_9:Image_4:Image_1:Text_1")->IsVisible());
    EXPECT_TRUE(inSecond("Image_9:Image_4:Image_1:Text_1_0")->IsVisible());

    // Cancelled there: both steps go; opened again, the first warning shows.
    ASSERT_TRUE(Click(inSecond("Image_9:Image_4:Button_1")));
    EXPECT_FALSE(dissolve->IsVisible());
    EXPECT_FALSE(second->IsVisible());
    ASSERT_TRUE(Click(m_pManage, QUIT));
    EXPECT_TRUE(Find(dissolve, "Image_18:Image_9:Image_4:Image_1:Text_1")->IsVisible());
    ASSERT_TRUE(Click(dissolve, "Image_18:Image_9:Image_4:Button_2"));
    // The copy is made once and reused: the same node is still the last child and the page still
    // has two boards. A new copy at each confirmation would pile up children.
    EXPECT_EQ(dissolve->GetNode()->GetChildren().back(), second);
    EXPECT_EQ(ChildNames(dissolve->GetNode()).size(), 2u);
    ASSERT_TRUE(Click(inSecond("Image_9:Image_4:Button_2")));
    CC2S_DissolutionConsortia request;
    request.m_nConsortiaID = 900;
    EXPECT_EQ(SentBytes(), Bytes(request));
    // The second step waits for the answer, which then closes it together with the dissolve page
    // and the management page.
    EXPECT_TRUE(second->IsVisible());

    Answer(72, 1, 0);
    EXPECT_EQ(Player()->GetConsortia(), nullptr);
    EXPECT_FALSE(second->IsVisible());
    EXPECT_FALSE(dissolve->IsVisible());
    EXPECT_FALSE(m_pManage->IsVisible());
}

} // namespace
