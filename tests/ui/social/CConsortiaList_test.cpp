// The guild list: the list request, the pooled rows and the pick, and the join rules
// behind the confirmation, with the join answer applied by the real handler.
#include "GuildScreenFixture.h"

#include "engine/CCheckBox.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "model/CConsortia.h"
#include "protocol/GuildMessages.h"
#include "ui/social/CConsortiaPanelItem.h"

#include <gtest/gtest.h>

namespace {

const char* const SCROLL = "Image_1:Image_15:Image_10:Image_2:mofazhen:ScrollView_1";
const char* const JOIN = "Image_1:Image_15:Image_10:Button_1_0_0";
const char* const SUMMARY_NAME = "Image_1:Image_15:Image_10:Image_9:Image_8:Text_2_0";
const char* const SUMMARY_POWER = "Image_1:Image_15:Image_10:Image_9:Image_8:Text_2_0_0";
const char* const SUMMARY_CAPTION = "Image_1:Image_15:Image_10:Image_9:Image_8:Text_2";

class GuildListTest : public GuildScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Id(7).Work(1).Level(20); }

    static std::string Tag(CConsortiaPanelItem* row, int tag)
    {
        auto* label = dynamic_cast<CTextLabel*>(row->GetNode()->GetChildByTag(tag));
        return label ? label->GetString() : "(none)";
    }
    static CCheckBox* Box(CConsortiaPanelItem* row)
    {
        return dynamic_cast<CCheckBox*>(row->GetNode()->GetChildByTag(CConsortiaPanelItem::TAG_SELECT));
    }
    static bool Marked(CConsortiaPanelItem* row) { return Box(row)->GetFirstChild()->IsVisible(); }
    std::vector<unsigned int> ShownIds() const
    {
        std::vector<unsigned int> ids;
        for (CConsortiaPanelItem* row : m_pList->GetRows())
            if (row->IsVisible())
                ids.push_back(row->GetConsortiaID());
        return ids;
    }
    // The join popup's button at path, once the popup is built.
    CWidget* Popup(const char* path) const
    {
        CWidget* popup = Find(m_pList, "jiarugonghui");
        return popup ? dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(popup, path)) : nullptr;
    }
    // Opens the list with one guild and presses join, then confirm.
    void ConfirmJoin(const SGuildEntry& guild)
    {
        ListAnswer({ guild });
        ASSERT_TRUE(Click(m_pList, JOIN));
        ASSERT_TRUE(Click(Popup("Image_9:Image_4:Button_2")));
    }
};

TEST_F(GuildListTest, OpeningAsksForTenGuildsAndShowsTheListAtOnce)
{
    m_pList->OnShowPage(nullptr);
    CC2S_RankingConsortia request;
    request.m_nCount = 10;
    EXPECT_EQ(SentBytes(), Bytes(request));
    EXPECT_TRUE(m_pList->IsVisible());
    EXPECT_TRUE(TakeSounds().empty());
    // Nothing is picked until the answer: the summary stays hidden and join does nothing.
    EXPECT_FALSE(Find(m_pList, SUMMARY_CAPTION)->IsVisible());
    ASSERT_TRUE(Click(m_pList, JOIN));
    EXPECT_FALSE(HasChild(m_pList->GetNode(), "jiarugonghui"));
    ASSERT_TRUE(Click(m_pList, "Image_1:Image_15:Button_2"));
    EXPECT_FALSE(m_pList->IsVisible());
    EXPECT_EQ(TakeSounds(), (std::vector<std::string> { "music/AllButton.wav", "music/AllButton.wav" }));
}

TEST_F(GuildListTest, RowsFollowEachAnswerAndArePooled)
{
    m_pList->OnShowPage(nullptr);
    // A name is another player's text: markup characters stay as they are.
    ListAnswer({ { 501, "#[#cff0000ff]Red#]", 3, 16, 900 }, { 502, "Owls", 1, 4, 0 }, { 503, "Far", 40, 1, 0 } });
    ASSERT_EQ(ShownIds(), (std::vector<unsigned int> { 501, 502, 503 }));
    std::vector<CConsortiaPanelItem*> rows(m_pList->GetRows().begin(), m_pList->GetRows().end());
    EXPECT_EQ(Tag(rows[0], 1), "1");
    EXPECT_EQ(Tag(rows[0], 2), "#[#cff0000ff]Red#]");
    EXPECT_EQ(Tag(rows[0], 3), "3");
    EXPECT_EQ(Tag(rows[0], 4), "501");
    // Level 3 takes 16 members; a level beyond the table has no known limit.
    EXPECT_EQ(Tag(rows[0], 5), "16/16");
    EXPECT_EQ(Tag(rows[1], 1), "2");
    EXPECT_EQ(Tag(rows[1], 5), "4/12");
    EXPECT_EQ(Tag(rows[2], 5), "1/-");

    // The first row is picked: marked, its box untouchable but not ticked.
    EXPECT_EQ(m_pList->GetSelected(), rows[0]);
    EXPECT_TRUE(Marked(rows[0]));
    EXPECT_FALSE(Box(rows[0])->IsSelected());
    EXPECT_FALSE(Box(rows[0])->IsEnabled());
    EXPECT_FALSE(Marked(rows[1]));
    EXPECT_TRUE(Find(m_pList, SUMMARY_CAPTION)->IsVisible());
    EXPECT_EQ(LabelText(m_pList, SUMMARY_NAME), "#[#cff0000ff]Red#]");
    EXPECT_EQ(LabelText(m_pList, SUMMARY_POWER), "900");

    ListAnswer({ { 504, "Bats", 2, 3, 77 } });
    EXPECT_EQ(ShownIds(), (std::vector<unsigned int> { 504 }));
    EXPECT_EQ(std::vector<CConsortiaPanelItem*>(m_pList->GetRows().begin(), m_pList->GetRows().end()), rows);
    EXPECT_EQ(LabelText(m_pList, SUMMARY_NAME), "Bats");
    auto* scroll = Find<CScrollView>(m_pList, SCROLL);
    EXPECT_EQ(scroll->GetInnerContainerSize().height, scroll->GetContentSize().height);

    // No guild at all: the pick goes, the rows stay, join does nothing.
    ListAnswer({});
    EXPECT_EQ(ShownIds(), (std::vector<unsigned int> { 504 }));
    EXPECT_EQ(m_pList->GetSelected(), nullptr);
    ASSERT_TRUE(Click(m_pList, JOIN));
    EXPECT_FALSE(HasChild(m_pList->GetNode(), "jiarugonghui"));

    std::vector<SGuildEntry> many;
    for (unsigned int id = 1; id <= 10; ++id)
        many.push_back({ id, "Many", 1, 1, 0 });
    ListAnswer(many);
    EXPECT_EQ(m_pList->GetRows().Size(), 10u);
    EXPECT_FLOAT_EQ(scroll->GetInnerContainerSize().height, 10 * 80.0f);
    EXPECT_EQ(Tag(m_pList->GetRows()[9], 1), "10");
    ExpectLayoutComplete();
}

TEST_F(GuildListTest, TickingARowPicksItAndReleasesTheOthers)
{
    ListAnswer({ { 501, "Wolves", 3, 2, 900 }, { 502, "Owls", 1, 4, 1200 } });
    std::vector<CConsortiaPanelItem*> rows(m_pList->GetRows().begin(), m_pList->GetRows().end());
    m_pList->SetVisible(true);
    // The picked row's box takes no tap.
    EXPECT_FALSE(Click(Box(rows[0])));
    ASSERT_TRUE(Click(Box(rows[1])));
    EXPECT_EQ(m_pList->GetSelected(), rows[1]);
    EXPECT_TRUE(Marked(rows[1]));
    EXPECT_FALSE(Box(rows[1])->IsEnabled());
    EXPECT_FALSE(Marked(rows[0]));
    EXPECT_TRUE(Box(rows[0])->IsEnabled());
    EXPECT_EQ(LabelText(m_pList, SUMMARY_NAME), "Owls");
    EXPECT_EQ(LabelText(m_pList, SUMMARY_POWER), "1200");
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(GuildListTest, TheConfirmationSendsTheJoinOnlyWithinTheGuildsRules)
{
    const unsigned int power = Player()->GetZhanli();
    ASSERT_GT(power, 0u);
    struct SCase
    {
        const char* name;
        SGuildEntry guild;
        unsigned int consortiaID;
        const char* notice;
    };
    const SCase cases[] = {
        { "no minimum", { 601, "Open", 2, 13, 0 }, 0, "" },
        { "minimum met exactly", { 602, "Even", 2, 13, power }, 0, "" },
        { "minimum above the player", { 603, "Strong", 2, 1, power + 1 }, 0, "too weak\n" },
        { "full, checked before the power", { 604, "Full", 2, 14, power + 1 }, 0, "cannot join\n" },
        { "level without a row", { 605, "Odd", 40, 1, 0 }, 0, "cannot join\n" },
        { "player already in a guild", { 606, "Open", 2, 1, 0 }, 88, "cannot join\n" },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SignIn(PlayerBlock().Id(7).Work(1).Level(20));
        Player()->ModifyConsortiaID(c.consortiaID);
        m_pList->SetVisible(true);
        ConfirmJoin(c.guild);
        CC2S_JoinConsortia2 join;
        join.m_nConsortiaID = c.guild.id;
        EXPECT_EQ(SentBytes(), *c.notice ? std::string() : Bytes(join));
        EXPECT_EQ(TakeNotices(), c.notice);
        // The confirmation stays open until the answer.
        EXPECT_TRUE(Find(m_pList, "jiarugonghui")->IsVisible());
        ASSERT_TRUE(Click(Popup("Image_9:Image_4:Button_1")));
    }
}

TEST_F(GuildListTest, ARefusalBelowTheGuildsMinimumIsItsTextAlone)
{
    // A text that would say the minimum is not the notice's, even when the dictionary
    // has it.
    AddTexts({ { "gate_zhanli_needed", "(combat power %d needed)" } });
    const unsigned int power = Player()->GetZhanli();
    m_pList->SetVisible(true);
    ConfirmJoin({ 603, "Strong", 2, 1, power + 1 });
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), "too weak\n");
    // The dictionary keeps its texts for the process: the other tests read none.
    AddTexts({ { "gate_zhanli_needed", "" } });
}

TEST_F(GuildListTest, TheJoinAnswerClosesTheListAndOpensTheGuildHome)
{
    m_pList->OnShowPage(nullptr);
    ConfirmJoin({ 900, "Wolves", 3, 2, 0 });
    SentBytes();
    CWidget* popup = Find(m_pList, "jiarugonghui");

    // Refused with the server's text: nothing changes, the confirmation stays.
    Answer(68, 0, 2);
    EXPECT_EQ(TakeNotices(), "cannot join\n");
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(Player()->GetConsortiaID(), 0u);

    Answer(68, 1, 0, GuildBlock(nullptr));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(m_pList->IsVisible());
    EXPECT_EQ(Player()->GetConsortiaID(), 900u);
    EXPECT_TRUE(m_pHome->IsVisible());
    EXPECT_EQ(m_pMain->GetCurPage(), m_pHome);

    // The same popup comes back on the next press; its close and cancel hide it.
    m_pList->SetVisible(true);
    ASSERT_TRUE(Click(m_pList, JOIN));
    EXPECT_EQ(Find(m_pList, "jiarugonghui"), popup);
    ASSERT_TRUE(Click(Popup("Image_9:Button_3")));
    EXPECT_FALSE(popup->IsVisible());
    ASSERT_TRUE(Click(m_pList, JOIN));
    ASSERT_TRUE(Click(Popup("Image_9:Image_4:Button_1")));
    EXPECT_FALSE(popup->IsVisible());
    ExpectLayoutComplete();
}

} // namespace
