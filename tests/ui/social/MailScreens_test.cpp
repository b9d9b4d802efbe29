// The mailbox and the mail detail page, driven through the hit test with the server's
// answers applied by the real handlers.
#include "CommonFile/CBufFile.h"
#include "CommonFile/SRand.h"
#include "uikit/CPropIcon.h"
#include "engine/CBitmapText.h"
#include "engine/CCheckBox.h"
#include "model/CInventory.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/CRewardData.h"
#include "protocol/MailMessages.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/RecordBytes.h"
#include "support/ScreenFixture.h"
#include "ui/social/CEmailDetailPage.h"
#include "ui/social/CEmailHomePage.h"
#include "ui/social/CEmailItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const DELETE = "Image_9:Image_17:caitu:Button_2";
const char* const RECEIVE = "Image_9:Image_17:caitu:Button_2_0";
const char* const TAB_1 = "Image_9:Image_17:caitu:Image_13:CheckBox_1_1";
const char* const TAB_2 = "Image_9:Image_17:caitu:Image_13:CheckBox_1_1_0";
const char* const DETAIL_RECEIVE = "Image_9:Image_12:Button_7";
const char* const DETAIL_TITLE = "Image_9:Image_12:Text_2";
const char* const DETAIL_BODY = "Image_9:Image_12:Text_2_0_0";
const char* const PLACES[5] = { "Image_9:Image_12:Button_6", "Image_9:Image_12:Button_6_0",
    "Image_9:Image_12:Button_6_0_0", "Image_9:Image_12:Button_6_0_1", "Image_9:Image_12:Button_6_0_2" };
const char* const HOSTS[5] = { "Panel_3", "Panel_4", "Panel_5", "Panel_6", "Panel_7" };
// A white sword with one appended attribute drawn at its making.
const uint16_t DRAWN_SWORD = 10101;

class MailScreensTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "please_select_operation_item", "tick a mail" },
            { "Requset_failure", "failed" },
        });
        m_pPage = new CEmailHomePage(nullptr, m_Scene.Get());
        ExpectLayoutComplete();
    }

    // The extended part without its sections but an empty mailbox.
    PlayerBlock StartingPlayer() const override
    {
        return PlayerBlock().Id(7).Name("Hero").ExtendedTail(std::string(10, '\0'));
    }

    void NewMail(unsigned long long id, unsigned char mailbox, const std::string& title,
        const std::string& attachment = std::string())
    {
        CBufFile mail;
        mail.Write<unsigned long long>(0);
        mail.Write(title);
        mail.Write(std::string("Body of ") + title);
        mail.Write(attachment);
        mail.Write<unsigned int>(0);
        mail.Write(std::string("from"));
        mail.Write(mailbox);
        mail.Write(std::string("date"));
        Receive<CS2C_SendEmail>(
            CMessageBody(24).Put<unsigned long long>(8, id).Put<unsigned char>(16, 1).Tail(mail));
    }
    void Answer(unsigned long long id, unsigned char mailbox, unsigned char operation, int seed = 0)
    {
        Receive<CS2C_ReceiveOrDeleteEmail>(CMessageBody(32)
                                               .Put<unsigned long long>(8, id)
                                               .Put<unsigned char>(16, mailbox)
                                               .Put<unsigned char>(17, operation)
                                               .Put<int>(20, seed)
                                               .Put<unsigned char>(24, 1));
    }
    std::vector<CEmailItem*> ShownRows() const
    {
        std::vector<CEmailItem*> rows;
        for (CEmailItem* row : m_pPage->GetRows())
            if (row->IsVisible())
                rows.push_back(row);
        return rows;
    }
    // The count an icon shows, "" for none.
    static std::string CountText(const CSceneNode* node)
    {
        for (const CSceneNode* child : node->GetChildren()) {
            if (const auto* label = dynamic_cast<const CBitmapText*>(child))
                return label->GetString();
            const std::string found = CountText(child);
            if (!found.empty())
                return found;
        }
        return std::string();
    }
    static CWidget* Tick(CEmailItem* row) { return Find<CWidget>(row, "CheckBox_1"); }
    // The titles of the shown rows whose tick shows, top down.
    std::vector<std::string> Ticked() const
    {
        std::vector<std::string> titles;
        for (CEmailItem* row : ShownRows())
            if (Find<CCheckBox>(row, "CheckBox_1")->IsSelected())
                titles.push_back(LabelText(row, "Text_1_0"));
        return titles;
    }
    // Nothing ticked, as the player finds it: no tick shows and the buttons ask for one.
    void ExpectNothingTicked()
    {
        EXPECT_TRUE(Ticked().empty());
        SentBytes();
        ASSERT_TRUE(Click(m_pPage, DELETE));
        EXPECT_EQ(TakeNotices(), "tick a mail\n");
        EXPECT_TRUE(SentTypes().empty());
    }
    // The item icon drawn on a detail place's host, or null.
    static CPropIcon* PlaceIcon(CEmailDetailPage* detail, unsigned char place)
    {
        const std::string host = std::string(PLACES[place]) + ":" + HOSTS[place];
        return FrameOf<CPropIcon>(Find(detail, host.c_str()));
    }
    std::vector<unsigned long long> MailIds() const
    {
        std::vector<unsigned long long> ids;
        for (const PlayerEmail& mail : Player()->GetRewardData()->GetEmailList())
            ids.push_back(mail.m_nMailID);
        return ids;
    }
    static std::string Request(
        unsigned long long id, unsigned char mailbox, unsigned char operation, uint16_t length = 22)
    {
        CC2S_ReceiveOrDeleteEmail r;
        r.m_nMailID = id;
        r.m_nMailbox = mailbox;
        r.m_nOperation = operation;
        r.m_Header.m_nLength = length;
        return Bytes(r);
    }

    CEmailHomePage* m_pPage = nullptr;
};

TEST_F(MailScreensTest, EmptyMailboxShowsNoRowsAndAsksForATick)
{
    m_pPage->Show();
    EXPECT_TRUE(ShownRows().empty());
    TakeSounds();
    for (const char* button : { DELETE, RECEIVE }) {
        ASSERT_TRUE(Click(m_pPage, button));
        EXPECT_EQ(TakeNotices(), "tick a mail\n");
    }
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }));
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(MailScreensTest, TabsListTheirMailboxAndTheTickedTabStays)
{
    for (unsigned long long id = 1; id <= 5; ++id)
        NewMail(id, 2, "system " + std::to_string(id));
    NewMail(6, 1, "mine 6");
    NewMail(7, 1, "mine 7");
    m_pPage->Show();
    ASSERT_TRUE(Click(m_pPage, TAB_2));
    EXPECT_TRUE(Find<CCheckBox>(m_pPage, TAB_2)->IsSelected());
    ASSERT_EQ(ShownRows().size(), 5u);
    EXPECT_EQ(LabelText(ShownRows()[0], "Text_1_0"), "system 1");
    ASSERT_TRUE(Click(Tick(ShownRows()[0])));
    EXPECT_EQ(Ticked(), (std::vector<std::string> { "system 1" }));

    // Tapping the ticked tab again keeps it ticked and reloads nothing.
    ASSERT_TRUE(Click(m_pPage, TAB_2));
    EXPECT_TRUE(Find<CCheckBox>(m_pPage, TAB_2)->IsSelected());
    EXPECT_EQ(Ticked(), (std::vector<std::string> { "system 1" }));

    ASSERT_TRUE(Click(m_pPage, TAB_1));
    const std::vector<CEmailItem*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(LabelText(rows[1], "Text_1_0"), "mine 7");
    ExpectNothingTicked();
    EXPECT_FALSE(Find<CCheckBox>(m_pPage, TAB_2)->IsSelected());

    // A new mail while mailbox 2 is shown lists mailbox 1, nothing ticked.
    ASSERT_TRUE(Click(m_pPage, TAB_2));
    ASSERT_TRUE(Click(Tick(ShownRows()[1])));
    NewMail(8, 2, "system 8");
    Frames(1);
    EXPECT_TRUE(Find<CCheckBox>(m_pPage, TAB_1)->IsSelected());
    EXPECT_FALSE(Find<CCheckBox>(m_pPage, TAB_2)->IsSelected());
    ASSERT_EQ(ShownRows().size(), 2u);
    EXPECT_EQ(LabelText(ShownRows()[0], "Text_1_0"), "mine 6");
    ExpectNothingTicked();
}

// A burst of mails is listed once, at the frame's end, and not at all while the page is
// hidden: the work grows with the mails, not with their square. The model keeps them all.
TEST_F(MailScreensTest, ABurstOfMailsIsListedOnceAFrameAndNeverWhileHidden)
{
    const auto burst = [this](unsigned long long first, size_t count) {
        for (unsigned long long id = first; id < first + count; ++id)
            NewMail(id, id % 4 == 0 ? 2 : 1, "mail " + std::to_string(id));
    };
    burst(1, 400);
    Frames(2);
    EXPECT_EQ(m_pPage->GetRows().Size(), 0u) << "hidden: nothing listed";
    m_pPage->Show();
    ASSERT_EQ(ShownRows().size(), 300u);
    ASSERT_TRUE(Click(Tick(ShownRows()[0])));

    const size_t mails = 2000;
    const unsigned long long before = CSceneNode::GetTreeChanges();
    burst(401, mails);
    EXPECT_EQ(ShownRows().size(), 300u) << "listed at the frame's end";
    EXPECT_EQ(Ticked(), (std::vector<std::string> { "mail 1" }));
    Frames(1);
    const unsigned long long changes = CSceneNode::GetTreeChanges() - before;
    EXPECT_EQ(ShownRows().size(), 1800u);
    ExpectNothingTicked();
    EXPECT_EQ(LabelText(ShownRows().back(), "Text_1_0"), "mail 2399");
    // Stacked from the top, the rows added in the burst too.
    const std::vector<CEmailItem*> rows = ShownRows();
    const CSceneNode* first = rows.front()->GetNode()->GetParent();
    const CSceneNode* last = rows.back()->GetNode()->GetParent();
    EXPECT_FLOAT_EQ(first->GetPositionY() - last->GetPositionY(), 1799 * first->GetContentSize().height);
    // A listing a mail would change every row's visibility twice for each: millions.
    EXPECT_LT(changes, 20 * mails) << changes << " tree changes";
    EXPECT_EQ(Player()->GetRewardData()->GetEmailList().size(), 2400u);

    // Closed before the frame's end: nothing is listed, and Show lists all.
    burst(2401, 4);
    ASSERT_TRUE(Click(m_pPage, "Image_9:Image_17:Button_3"));
    Frames(1);
    EXPECT_EQ(ShownRows().size(), 1800u);
    m_pPage->Show();
    EXPECT_EQ(ShownRows().size(), 1803u);
}

TEST_F(MailScreensTest, OneTickedMailGoesAloneSeveralWithTheirIdsInTickOrder)
{
    for (unsigned long long id = 1; id <= 4; ++id)
        NewMail(id, 1, "mail " + std::to_string(id), "G#" + std::to_string(id * 100));
    m_pPage->Show();
    std::vector<CEmailItem*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 4u);
    TakeSounds();
    ASSERT_TRUE(Click(Tick(rows[1])));
    EXPECT_TRUE(TakeSounds().empty());
    ASSERT_TRUE(Click(m_pPage, DELETE));
    EXPECT_EQ(SentBytes(), Request(2, 1, 2));
    Answer(2, 1, 2);
    EXPECT_EQ(MailIds(), (std::vector<unsigned long long> { 1, 3, 4 }));

    rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i : { 2, 0, 1 })
        ASSERT_TRUE(Click(Tick(rows[i])));
    ASSERT_TRUE(Click(m_pPage, RECEIVE));
    CBufFile tail;
    tail.Write<uint16_t>(3);
    for (uint64_t id : { 4, 1, 3 })
        tail.Write(id);
    EXPECT_EQ(SentBytes(), Request(0, 1, 3, 22 + 2 + 24) + Body(tail));

    // The answer applies to the mails sent, though the player has since unticked one.
    ASSERT_TRUE(Click(m_pPage, TAB_2));
    ASSERT_TRUE(Click(m_pPage, TAB_1));
    Answer(0, 1, 3, 5);
    EXPECT_TRUE(MailIds().empty());
    EXPECT_EQ(Player()->GetMoney(), 800u);
    EXPECT_TRUE(ShownRows().empty());
}

TEST_F(MailScreensTest, ReceiptReplaysTheItemFromTheAnswersSeed)
{
    NewMail(3, 1, "gift", "E#" + std::to_string(DRAWN_SWORD));
    m_pPage->Show();
    const int seed = 4242;
    // The item the server made from that seed.
    SRand::Inst()->m_State = static_cast<uint32_t>(seed);
    std::vector<CReference<CProp>> made;
    CPropTemplate::GetTemplateByID(DRAWN_SWORD)->CreateProps(1, made);
    ASSERT_EQ(made.size(), 1u);
    CBufFile expected;
    made.front()->Pack(expected);
    const uint32_t after = SRand::Inst()->m_State;
    SRand::Inst()->m_State = 99;

    Answer(3, 1, 1, seed);
    CInventory* bag = Player()->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    ASSERT_NE(bag, nullptr);
    CProp* got = nullptr;
    for (unsigned short i = 0; i < bag->GetSize() && !got; ++i)
        got = bag->GetProp(i);
    ASSERT_NE(got, nullptr);
    CBufFile packed;
    got->Pack(packed);
    EXPECT_EQ(Body(packed), Body(expected));
    // The generator goes on from where the replay left it.
    EXPECT_EQ(SRand::Inst()->m_State, after);
    EXPECT_TRUE(MailIds().empty());
}

TEST_F(MailScreensTest, DetailShowsAttachmentsByPlaceAndReceivesTheMail)
{
    struct SCase
    {
        const char* attachment;
        // Template and count per place, 0 for a hidden place.
        uint16_t ids[5];
        uint16_t counts[5];
    };
    const SCase cases[] = {
        { "G#500,E#26,D#20", { 999, 26, 998, 0, 0 }, { 500, 1, 20, 0, 0 } },
        { "X#1,G#10", { 0, 999, 0, 0, 0 }, { 0, 10, 0, 0, 0 } },
        { ",,G#10", { 999, 0, 0, 0, 0 }, { 10, 0, 0, 0, 0 } },
        { "G#1,G#2,G#3,G#4,G#5,G#6,G#7", { 999, 999, 999, 999, 999 }, { 1, 2, 3, 4, 5 } },
        { "G#1#2,C#3", { 0, 997, 0, 0, 0 }, { 0, 3, 0, 0, 0 } },
        // Beyond the icon's 16-bit count the amount shows as the most it can.
        { "G#70000", { 999, 0, 0, 0, 0 }, { 65535, 0, 0, 0, 0 } },
        { "", { 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0 } },
    };
    unsigned long long id = 1;
    for (const SCase& c : cases)
        NewMail(id++, 1, c.attachment, c.attachment);
    m_pPage->Show();
    CEmailDetailPage* detail = CEmailDetailPage::Inst();
    ExpectLayoutComplete();
    // A tap on a row opens its mail; the rows below the view are opened from code.
    ASSERT_TRUE(Click(ShownRows()[0]->GetNode()));
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].attachment);
        ShownRows()[n]->OnShowDetail(nullptr);
        ASSERT_TRUE(detail->IsVisible());
        EXPECT_EQ(LabelText(detail, DETAIL_TITLE), cases[n].attachment);
        EXPECT_EQ(LabelText(detail, DETAIL_BODY), std::string("Body of ") + cases[n].attachment);
        for (unsigned char p = 0; p < 5; ++p) {
            const bool shown = cases[n].ids[p] != 0;
            EXPECT_EQ(Find<CWidget>(detail, PLACES[p])->IsVisible(), shown) << int(p);
            if (shown) {
                const CPropIcon* icon = PlaceIcon(detail, p);
                ASSERT_NE(icon, nullptr) << int(p);
                EXPECT_EQ(icon->GetID(), cases[n].ids[p]);
                EXPECT_EQ(CountText(icon->GetNode()), "X" + std::to_string(cases[n].counts[p])) << int(p);
            }
        }
        detail->OnClose(nullptr);
    }

    // A template that does not exist shows its place as an empty button.
    NewMail(20, 1, "none", "E#9");
    m_pPage->Show();
    ShownRows().back()->OnShowDetail(nullptr);
    EXPECT_TRUE(Find<CWidget>(detail, PLACES[0])->IsVisible());
    ASSERT_NE(PlaceIcon(detail, 0), nullptr);
    EXPECT_EQ(PlaceIcon(detail, 0)->GetNode()->GetChildrenCount(), 0u);
    // Nor does an id beyond 16 bits, which would otherwise wrap to the seal (26).
    NewMail(21, 1, "wide", "E#65562");
    m_pPage->Show();
    ShownRows().back()->OnShowDetail(nullptr);
    ASSERT_NE(PlaceIcon(detail, 0), nullptr);
    EXPECT_EQ(PlaceIcon(detail, 0)->GetID(), 0);
    EXPECT_EQ(PlaceIcon(detail, 0)->GetNode()->GetChildrenCount(), 0u);

    TakeSounds();
    SentBytes();
    ASSERT_TRUE(Click(detail, DETAIL_RECEIVE));
    EXPECT_EQ(TakeSounds(), std::vector<std::string> { "music/AllButton.wav" });
    EXPECT_EQ(SentBytes(), Request(21, 1, 1));
    EXPECT_FALSE(detail->IsVisible());
}

TEST_F(MailScreensTest, AnAnswerAfterANewLoginReadsTheNewMailbox)
{
    NewMail(1, 1, "old");
    m_pPage->Show();
    SignIn(StartingPlayer());
    NewMail(2, 1, "new");
    Frames(1);
    ASSERT_EQ(ShownRows().size(), 1u);
    EXPECT_EQ(LabelText(ShownRows()[0], "Text_1_0"), "new");
}

} // namespace
