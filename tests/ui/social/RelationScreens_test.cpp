// The relation lists, the search and removal dialogs and another player's details,
// driven through the hit test with the server's answers applied by the real handlers.
#include "CommonFile/CBufFile.h"
#include "engine/CCheckBox.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "model/CSocial.h"
#include "protocol/ArenaMessages.h"
#include "protocol/GenericMessages.h"
#include "protocol/SocialMessages.h"
#include "support/MessageBody.h"
#include "support/PlayerBlock.h"
#include "support/RecordBytes.h"
#include "support/ScreenFixture.h"
#include "uikit/CPropIcon.h"
#include "model/CProp.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "ui/character/CEquipmentInfoPanel.h"
#include "ui/social/BlackList.h"
#include "ui/social/COtherPlayerItem.h"
#include "ui/social/DeletePanel.h"
#include "ui/social/FriendsList.h"
#include "ui/social/OtherPlayerInfoPanel.h"
#include "ui/social/QueryPanel.h"
#include "ui/social/VengeanceList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The signed-in player's identity. SignIn, the search for one's own name and the details answer
// for one's own page all use this pair, so the three stay in step.
const uint32_t SELF = 7;
const char* const SELF_NAME = "Hero";
// The paths name a child per level from the screen's root, joined by colons, and Click and Find
// resolve them at run time. A renamed node in a layout therefore shows up as a failing test, not
// as a build error.
const char* const FRIENDS_REMOVE = "Image_1:Image_10:catu:Button_1";
const char* const FRIENDS_SEARCH = "Image_1:Image_10:catu:Button_1_0";
const char* const VENGEANCE_CHALLENGE = "Image_1:Image_15:Image_10:Button_1";
const char* const QUERY_FIELD = "Image_1:Image_11:Image_6:shurudi:Image_12:TextField_1";
const char* const QUERY_OK = "Image_1:Image_11:Image_6:Button_2";
const char* const DELETE_OK = "Image_1:Image_10:Image_5:Button_2";
const char* const ADD_FRIEND = "Image_1_0:Image_34:Image_42:heidi:Button_55";
const char* const CHALLENGE = "Image_1_0:Image_34:Image_42:heidi:Button_56";
const char* const ADD_BLACK = "Image_1_0:Image_34:Image_42:heidi:Button_57";

// Only the id and the name vary between the players of a list; ListTail fills the other fields
// with the same values for each.
struct SEntry
{
    uint32_t id;
    const char* name;
};

// Packs a 16-bit count, then per player the id, a 16-bit field, the name, a 16-bit field, a 32-bit
// field and a 16-bit field. The bare numbers name their width in Write because a plain literal is
// an int and would shift everything behind it. An empty list is the count 0 alone.
CBufFile ListTail(const std::vector<SEntry>& entries)
{
    CBufFile buf;
    buf.Write(static_cast<unsigned short>(entries.size()));
    for (const SEntry& e : entries) {
        buf.Write(e.id);
        buf.Write<unsigned short>(1);
        buf.Write(std::string(e.name));
        buf.Write<unsigned short>(12);
        buf.Write<unsigned int>(500);
        buf.Write<unsigned short>(0);
    }
    return buf;
}

// Each test plays both sides of the exchange: it clicks a screen, compares the bytes the client
// sent, then feeds in a server answer and looks at rows, dialogs and notices. Requests and notices
// pile up until they are taken, so tests call SentBytes or TakeNotices just to drop what earlier
// steps left behind.
class RelationScreensTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { " No_player_is_selected", "nobody selected" },
            { "pvp_query_fail_not_enough_count", "no challenges left" },
            { "Can_not_query_yourself", "that is you" },
            { "Input_can_not_be_emputy", "type a name" },
            { "The_Player_is_already_your_friend", "already a friend" },
            { "already_in_your_blacklist", "already blacklisted" },
            { "Add_successfully", "added" },
            { "Delete_successfully", "removed" },
            { "Requset_failure", "failed" },
            { "There_is_no_this_player", "no such player" },
        });
        // All six screens are made before any test runs, because one opens another: the lists'
        // remove button shows the removal dialog, the friends' search button the name dialog, and
        // a details answer the details panel.
        m_pFriends = new FriendsList(nullptr, m_Scene.Get());
        m_pBlack = new BlackList(nullptr, m_Scene.Get());
        m_pVengeance = new VengeanceList(nullptr, m_Scene.Get());
        m_pDelete = new DeletePanel(nullptr, m_Scene.Get());
        m_pQuery = new QueryPanel(nullptr, m_Scene.Get());
        m_pDetails = new OtherPlayerInfoPanel(nullptr, m_Scene.Get());
        ExpectLayoutComplete();
    }

    PlayerBlock StartingPlayer() const override { return PlayerBlock().Id(SELF).Name(SELF_NAME).Work(1); }

    // The fixed part has twelve bytes, with the list type at 4 and the requester at 8, and the
    // players follow it. The default requester 1 is the tag the friends request carries.
    void ListAnswer(unsigned char type, const std::vector<SEntry>& entries, unsigned int requester = 1)
    {
        Receive<CS2C_GetRelationPlayers>(CMessageBody(12)
                                             .Put<unsigned char>(4, type)
                                             .Put<unsigned char>(5, 1)
                                             .Put<unsigned int>(8, requester)
                                             .Tail(ListTail(entries)));
    }
    // The generic answer to request 64, marked as successful at byte 6. The player's info bytes
    // are appended directly behind the ten fixed bytes, so a change to that size moves the whole
    // player block.
    void DetailsAnswer(const PlayerBlock& block)
    {
        std::string body = CMessageBody(10).Put<unsigned short>(4, 64).Put<unsigned char>(6, 1);
        Receive<CS2C_ResponseMsg>(body + block.InfoBytes());
    }
    // Gives a profession other than the signed-in player's, and the level 30 that the details test
    // reads back from the panel.
    static PlayerBlock Other(uint32_t id, const char* name) { return PlayerBlock().Id(id).Name(name).Work(2).Level(30); }
    // Builds the expected request from the real message type, so a comparison covers its header
    // and every byte, not just the two fields set here.
    static std::string RemovalBytes(uint32_t id, uint8_t relation)
    {
        CC2S_DeleteRelationPlayer removal;
        removal.m_nPlayerID = id;
        removal.m_nRelation = relation;
        return Bytes(removal);
    }

    // The rows now shown, by player id.
    static std::vector<uint32_t> ShownIds(const CRelationList& list)
    {
        // Rows are pooled, so a list that has shrunk still holds its surplus rows, only hidden.
        // They have to be skipped here, or players of an earlier answer would be counted. The
        // order is that of the rows.
        std::vector<uint32_t> ids;
        for (COtherPlayerItem* row : list.GetRows())
            if (row->IsVisible())
                ids.push_back(row->GetPlayerID());
        return ids;
    }
    // The tick box is found by its tag on the row's node. Marked and the tests use the result
    // without a null check, so the tag has to lead to a CCheckBox.
    static CCheckBox* Box(COtherPlayerItem* row)
    {
        return dynamic_cast<CCheckBox*>(row->GetNode()->GetChildByTag(COtherPlayerItem::TAG_SELECT));
    }
    // Looks at what the player sees: the mark is the box's first child, and its visibility is read
    // rather than any state of the box.
    static bool Marked(COtherPlayerItem* row) { return Box(row)->GetFirstChild()->IsVisible(); }
    // The player the friends list's removal acts on: its dialog confirmed, read from the
    // request (0: none sent); the dialog is closed again.
    uint32_t FriendRemoval()
    {
        // Requests sent before are dropped, so that Sent below finds this removal only. The
        // conditions run in order: the dialog's button is clicked only if the remove button really
        // opened the dialog.
        SentBytes();
        if (!Click(m_pFriends, FRIENDS_REMOVE) || !m_pDelete->IsVisible() || !Click(m_pDelete, DELETE_OK))
            return 0;
        const std::vector<CC2S_DeleteRelationPlayer> sent = Sent<CC2S_DeleteRelationPlayer>();
        // Without closing it, the next call would find the dialog still visible from this one and
        // could not tell whether the remove button had opened it.
        m_pDelete->OnHide(nullptr);
        // Two requests, or one for another list, also give 0, so a wrong removal fails a test just
        // as a missing one does. Player ids in these tests must therefore not be 0.
        return sent.size() == 1 && sent[0].m_nRelation == CSocial::FRIENDS ? sent[0].m_nPlayerID : 0;
    }
    // The details' item icon of an equipment slot, on the first child of the slot tagged so.
    CPropIcon* DetailsIcon(int slot) const
    {
        CSceneNode* host = Tagged(Find(m_pDetails, "Image_1_0:Image_34:Image_42:heidi"), { slot });
        return host ? FrameOf<CPropIcon>(host->GetFirstChild()) : nullptr;
    }

    FriendsList* m_pFriends = nullptr;
    BlackList* m_pBlack = nullptr;
    VengeanceList* m_pVengeance = nullptr;
    DeletePanel* m_pDelete = nullptr;
    QueryPanel* m_pQuery = nullptr;
    OtherPlayerInfoPanel* m_pDetails = nullptr;
};

TEST_F(RelationScreensTest, ShowingAListAsksForItWithItsTypeAndTag)
{
    m_pFriends->Show();
    m_pBlack->Show();
    m_pVengeance->Show();
    // The list types are written as numbers, so the test pins the values on the wire even if the
    // constants change. Only the friends request sets a requester; the other two keep the
    // message's default. The sum below also fixes the order of the three Show calls.
    CC2S_GetRelationPlayers friends, black, vengeance;
    friends.m_nRelation = 1;
    friends.m_nRequester = 1;
    black.m_nRelation = 2;
    vengeance.m_nRelation = 3;
    EXPECT_EQ(SentBytes(), Bytes(friends) + Bytes(black) + Bytes(vengeance));
    EXPECT_TRUE(m_pFriends->IsVisible());
}

TEST_F(RelationScreensTest, RowsArePooledAndTheInnerHeightFollowsTheShownRows)
{
    m_pFriends->Show();
    ListAnswer(CSocial::FRIENDS, { { 11, "Ann" }, { 12, "Bob" }, { 13, "Cid" } });
    EXPECT_EQ(ShownIds(*m_pFriends), (std::vector<uint32_t> { 11, 12, 13 }));
    // A copy of the row pointers, since the list's own container grows later. Comparing against it
    // shows that rows are reused and not made anew.
    const std::vector<COtherPlayerItem*> made(m_pFriends->GetRows().begin(), m_pFriends->GetRows().end());
    auto* scroll = Find<CScrollView>(m_pFriends, "Image_1:Image_10:catu:heidi:Image_15:ScrollView_2");
    EXPECT_EQ(dynamic_cast<CTextLabel*>(made[1]->GetNode()->GetChildByTag(0))->GetString(), "Bob");
    EXPECT_EQ(dynamic_cast<CTextLabel*>(made[1]->GetNode()->GetChildByTag(1))->GetString(), "12");

    // One player after three: the first row is refilled and the other two are hidden, but all
    // three stay in the pool.
    ListAnswer(CSocial::FRIENDS, { { 14, "Dee" } });
    EXPECT_EQ(ShownIds(*m_pFriends), (std::vector<uint32_t> { 14 }));
    EXPECT_EQ(std::vector<COtherPlayerItem*>(m_pFriends->GetRows().begin(), m_pFriends->GetRows().end()), made);
    ListAnswer(CSocial::FRIENDS, {});
    EXPECT_TRUE(ShownIds(*m_pFriends).empty());
    // With no row shown the inner height does not drop to 0 but equals the height of the view
    // itself.
    EXPECT_EQ(scroll->GetInnerContainerSize().height, scroll->GetContentSize().height);

    std::vector<SEntry> many;
    for (uint32_t id = 1; id <= 12; ++id)
        many.push_back({ id, "Many" });
    // Twelve players reuse the three pooled rows and add nine. At 90 per row the inner height
    // becomes 12 * 90 = 1080.
    ListAnswer(CSocial::FRIENDS, many);
    EXPECT_EQ(m_pFriends->GetRows().Size(), 12u);
    EXPECT_EQ(m_pFriends->GetRows()[0], made[0]);
    EXPECT_FLOAT_EQ(scroll->GetInnerContainerSize().height, 12 * 90.0f);
}

TEST_F(RelationScreensTest, TheSelectionFollowsItsPlayerAcrossRefreshes)
{
    m_pFriends->Show();
    ListAnswer(CSocial::FRIENDS, { { 11, "Ann" }, { 12, "Bob" }, { 13, "Cid" } });
    std::vector<COtherPlayerItem*> rows(m_pFriends->GetRows().begin(), m_pFriends->GetRows().end());
    ASSERT_TRUE(Click(Box(rows[1])));
    EXPECT_EQ(FriendRemoval(), 12u);
    // The selected row's box takes no touch, so a second tap cannot clear the selection. Selecting
    // another row gives the touch back, as checked below.
    EXPECT_FALSE(Box(rows[1])->IsTouchEnabled());
    ASSERT_TRUE(Click(Box(rows[2])));
    EXPECT_FALSE(Marked(rows[1]));
    EXPECT_TRUE(Box(rows[1])->IsTouchEnabled());
    EXPECT_EQ(FriendRemoval(), 13u);

    // Ann leaves: Cid is now on the second row and his mark moves with him.
    ListAnswer(CSocial::FRIENDS, { { 12, "Bob" }, { 13, "Cid" } });
    EXPECT_EQ(FriendRemoval(), 13u);
    EXPECT_TRUE(Marked(rows[1]));
    EXPECT_FALSE(Marked(rows[2]));
    // Cid leaves: nobody is selected and no row is marked, so removal acts on nobody.
    ListAnswer(CSocial::FRIENDS, { { 11, "Ann" }, { 12, "Bob" } });
    // Walks all three pooled rows, the hidden third included: a mark left on a hidden row would
    // reappear when the row is used again.
    for (COtherPlayerItem* row : rows)
        EXPECT_FALSE(Marked(row));
    ASSERT_TRUE(Click(m_pFriends, FRIENDS_REMOVE));
    EXPECT_EQ(TakeNotices(), "nobody selected\n");
    EXPECT_FALSE(m_pDelete->IsVisible());
}

// With a single player shown, removal needs no selection. Here the pool holds two rows after the
// first answer, and the second answer leaves Fay on one of them. Counting the pool would give 2
// and ask for a selection; counting shown rows gives 1 and picks player 22.
TEST_F(RelationScreensTest, TheOneRowRuleCountsOnlyShownRows)
{
    m_pBlack->Show();
    ListAnswer(CSocial::BLACKLIST, { { 21, "Eve" }, { 22, "Fay" } });
    ListAnswer(CSocial::BLACKLIST, { { 22, "Fay" } });
    ASSERT_TRUE(Click(m_pBlack, "Image_1:Image_16:Image_11:Button_2"));
    EXPECT_TRUE(m_pDelete->IsVisible());
    SentBytes();
    ASSERT_TRUE(Click(m_pDelete, DELETE_OK));
    EXPECT_EQ(SentBytes(), RemovalBytes(22, CSocial::BLACKLIST));

    // The last one removed: its hidden row no longer names anybody.
    m_pDelete->OnHide(nullptr);
    ListAnswer(CSocial::BLACKLIST, {});
    ASSERT_TRUE(Click(m_pBlack, "Image_1:Image_16:Image_11:Button_2"));
    EXPECT_EQ(TakeNotices(), "nobody selected\n");
    EXPECT_FALSE(m_pDelete->IsVisible());
}

TEST_F(RelationScreensTest, RemovalIsSentOnceAndTheAnswerClosesTheDialog)
{
    m_pFriends->Show();
    ListAnswer(CSocial::FRIENDS, { { 11, "Ann" }, { 12, "Bob" } });
    ASSERT_TRUE(Click(Box(m_pFriends->GetRows()[0])));
    ASSERT_TRUE(Click(m_pFriends, FRIENDS_REMOVE));
    ASSERT_TRUE(m_pDelete->IsVisible());
    SentBytes();
    // The second click comes while the first removal is unanswered and must send nothing: the
    // bytes expected below are those of one request.
    ASSERT_TRUE(Click(m_pDelete, DELETE_OK));
    ASSERT_TRUE(Click(m_pDelete, DELETE_OK));
    EXPECT_EQ(SentBytes(), RemovalBytes(11, CSocial::FRIENDS));

    // Refused: the dialog stays with nothing pending.
    Receive<CS2C_DeleteRelationPlayer>(
        CMessageBody(12).Put<unsigned int>(4, 11).Put<unsigned char>(8, 1).Put<unsigned char>(9, 0));
    EXPECT_TRUE(m_pDelete->IsVisible());
    ASSERT_TRUE(Click(m_pDelete, DELETE_OK));
    EXPECT_EQ(SentBytes(), "");
    EXPECT_EQ(TakeNotices(), "failed\n");

    // Byte 9 now reports success. The answer itself names the player (byte 4) and the list (byte
    // 8), so it takes Ann off the list and closes the dialog although nothing is pending any more.
    Receive<CS2C_DeleteRelationPlayer>(
        CMessageBody(12).Put<unsigned int>(4, 11).Put<unsigned char>(8, 1).Put<unsigned char>(9, 1));
    EXPECT_FALSE(m_pDelete->IsVisible());
    EXPECT_EQ(ShownIds(*m_pFriends), (std::vector<uint32_t> { 12 }));
    EXPECT_EQ(TakeNotices(), "removed\n");
}

TEST_F(RelationScreensTest, TheVengeanceChallengeCountsTheVipAllowance)
{
    struct SCase
    {
        uint16_t vip;
        uint8_t used;
        bool sent;
    };
    // VIP 4 adds 2 challenges in the sample table.
    const SCase cases[] = { { 0, 4, true }, { 0, 5, false }, { 4, 6, true }, { 4, 7, false } };
    for (const SCase& c : cases) {
        // A new login per case sets the VIP level and the used count afresh, so no case depends on
        // the one before.
        SignIn(PlayerBlock().Id(SELF).Name(SELF_NAME).Vip(c.vip).PvP(0, c.used, 0));
        m_pVengeance->Show();
        // One shown row is enough for the challenge to have its target; no box is ticked.
        ListAnswer(CSocial::VENGEANCE, { { 31, "Gus" } });
        SentBytes();
        ASSERT_TRUE(Click(m_pVengeance, VENGEANCE_CHALLENGE));
        CC2S_StartOfflinePvP challenge;
        challenge.m_nPlayerID = 31;
        // The count is cast to int for the failure message, as a uint8_t would be printed as a
        // character.
        EXPECT_EQ(SentBytes(), c.sent ? Bytes(challenge) : "") << c.vip << " " << int(c.used);
        EXPECT_EQ(TakeNotices(), c.sent ? "" : "no challenges left\n");
    }
}

TEST_F(RelationScreensTest, TheSearchRefusesOwnAndEmptyNamesAndCutsLongOnes)
{
    m_pFriends->Show();
    ASSERT_TRUE(Click(m_pFriends, FRIENDS_SEARCH));
    ASSERT_TRUE(m_pQuery->IsVisible());
    SentBytes();

    // Nothing has been typed yet, so this is the empty name. Both refusals leave the dialog open
    // and send nothing.
    ASSERT_TRUE(Click(m_pQuery, QUERY_OK));
    EXPECT_EQ(TakeNotices(), "type a name\n");
    ASSERT_TRUE(Type(m_pQuery, QUERY_FIELD, SELF_NAME));
    ASSERT_TRUE(Click(m_pQuery, QUERY_OK));
    EXPECT_EQ(TakeNotices(), "that is you\n");
    EXPECT_EQ(SentBytes(), "");
    EXPECT_TRUE(m_pQuery->IsVisible());

    struct SCase
    {
        std::string typed;
        std::string sent;
    };
    // Eleven two-byte letters fill 22 bytes; a twelfth would split at byte 23.
    const std::string wide = "\xC3\xA9";
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += wide;
    // "hero" differs from the own name "Hero" only in its case and is sent, so the own-name check
    // is case-sensitive. 23 one-byte letters fit exactly. Twelve two-byte letters make 24 bytes; a
    // cut at 23 would leave half a letter, so 22 bytes go out.
    const SCase cases[] = {
        { "hero", "hero" },
        { std::string(23, 'a'), std::string(23, 'a') },
        { eleven + wide, eleven },
    };
    for (const SCase& c : cases) {
        // The field's own limit is switched off so that the 24-byte name reaches the panel, and
        // the cut tested is the one made for the request.
        Find<CTextField>(m_pQuery, QUERY_FIELD)->SetMaxLengthEnabled(false);
        Find<CTextField>(m_pQuery, QUERY_FIELD)->SetString(c.typed);
        // A search that is sent hides the dialog, so each case has to show it again before
        // clicking.
        m_pQuery->SetVisible(true);
        ASSERT_TRUE(Click(m_pQuery, QUERY_OK));
        CC2S_GetPlayerInfoByName request;
        // Only the name's bytes are copied in. The rest of the array stays as the message's
        // constructor left it, so stray bytes behind a sent name would fail the comparison.
        std::memcpy(request.m_szName, c.sent.data(), c.sent.size());
        EXPECT_EQ(SentBytes(), Bytes(request)) << c.typed;
        EXPECT_FALSE(m_pQuery->IsVisible());
    }
    // The field keeps the name typed last and takes no more than the request holds.
    EXPECT_EQ(Find<CTextField>(m_pQuery, QUERY_FIELD)->GetString(), eleven + wide);
    EXPECT_EQ(Find<CTextField>(m_pQuery, QUERY_FIELD)->GetMaxLength(), QueryPanel::MAX_NAME_BYTES);
}

TEST_F(RelationScreensTest, TheDetailsShowThePlayerAndAskForBothLists)
{
    PlayerBlock other = Other(40, "Ivy");
    other.Record().m_nAchievementLevel = 200;
    other.Record().m_nAmuletLevel = 1;
    DetailsAnswer(other);
    ASSERT_TRUE(m_pDetails->IsVisible());
    EXPECT_EQ(LabelText(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Image_1:Text_114"), "Ivy");
    EXPECT_EQ(LabelText(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Image_1:Text_113"), "30");
    EXPECT_TRUE(HasChild(Find(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Image_1:Panel_2"), "taiyangwang15"));
    EXPECT_TRUE(Find(m_pDetails, ADD_FRIEND)->IsVisible());
    // Opening the details of another player asks for the friends, with the same tag the friends
    // list uses, and then for the blacklist.
    CC2S_GetRelationPlayers friends, black;
    friends.m_nRelation = 1;
    friends.m_nRequester = 1;
    black.m_nRelation = 2;
    EXPECT_EQ(SentBytes(), Bytes(friends) + Bytes(black));

    // The amulet pop-up opens from the table row and reopens the same way.
    ASSERT_TRUE(Click(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Button_68"));
    CWidget* popup = Find(m_pDetails, "Image_7");
    ASSERT_NE(popup, nullptr);
    for (const char* text : { "Text_3", "Text_4", "Text_5", "Text_6" })
        EXPECT_EQ(dynamic_cast<CTextLabel*>(CUIFrame::GetChildByPath(popup, (std::string("Image_4:") + text).c_str()))
                      ->GetString(),
            "4");
    ASSERT_TRUE(Click(dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(popup, "Image_4:Button_2"))));
    EXPECT_FALSE(popup->IsVisible());

    // The signed-in player's own details have no actions.
    DetailsAnswer(PlayerBlock().Id(SELF).Name(SELF_NAME).Work(1));
    for (const char* button : { ADD_FRIEND, CHALLENGE, ADD_BLACK })
        EXPECT_FALSE(Find(m_pDetails, button)->IsVisible());
}

TEST_F(RelationScreensTest, DetailsThatMakeNoCharacterAreNoPlayer)
{
    // Ivy is shown first so that there is something to keep. The second answer is marked as
    // successful too; it is refused only because the client cannot build a character from it.
    DetailsAnswer(Other(40, "Ivy"));
    TakeNotices();
    // A profession no table knows makes no character: the shown player stays.
    DetailsAnswer(PlayerBlock().Id(41).Name("Bad").Work(99));
    EXPECT_EQ(TakeNotices(), "no such player\n");
    EXPECT_EQ(LabelText(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Image_1:Text_114"), "Ivy");
}

TEST_F(RelationScreensTest, TheDetailPanelKeepsShowingAnItemAfterItsPlayerIsReplaced)
{
    auto* equipment = new CEquipmentInfoPanel(nullptr, m_Scene.Get());
    CReference<CProp> helm(CPropTemplate::GetTemplateByID(12000)->CreateProp());
    // The helm is worn in slot 2, the same number DetailsIcon looks up as a tag below.
    DetailsAnswer(Other(40, "Ivy").Wear(2, helm.GetPtr()));
    CPropIcon* icon = DetailsIcon(2);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetProp(), nullptr);
    // The sample items have no icon pictures to tap: the icon's callback, as a tap runs it.
    m_pDetails->OnClickProp(icon);
    ASSERT_TRUE(equipment->IsVisible());
    // A comparison of pointers: the panel shows the very object that belongs to the first player,
    // not a copy of it.
    ASSERT_EQ(equipment->GetPropEquipment(), icon->GetProp());

    // Two more players shown while the first one's helm is still looked at.
    DetailsAnswer(Other(41, "Jon"));
    DetailsAnswer(Other(42, "Kay"));
    equipment->Refresh();
    // Compared by template id, since the icon no longer stands for the first player. Refresh has
    // to reach the old item even though the details have moved on twice.
    EXPECT_EQ(equipment->GetPropEquipment()->GetID(), 12000);
}

TEST_F(RelationScreensTest, AnAmuletLevelWithoutARowLeavesItsSlotEmpty)
{
    PlayerBlock other = Other(41, "Jon");
    // No row of the table has level 250. The button still takes the tap, but its first child holds
    // no picture and the pop-up opened at level 1 in the test above does not appear.
    other.Record().m_nAmuletLevel = 250;
    DetailsAnswer(other);
    EXPECT_TRUE(ChildNames(Find(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Button_68")->GetFirstChild()).empty());
    ASSERT_TRUE(Click(m_pDetails, "Image_1_0:Image_34:Image_42:heidi:Button_68"));
    EXPECT_FALSE(HasChild(m_pDetails->GetNode(), "Image_7"));
}

TEST_F(RelationScreensTest, TheAddAnswerAddsThePlayerAskedForNotTheOneShown)
{
    // The friends arrive while their list is not shown. The add button still knows Ann, so the
    // check reads the stored relations and not visible rows.
    ListAnswer(CSocial::FRIENDS, { { 11, "Ann" } });
    DetailsAnswer(Other(11, "Ann"));
    SentBytes();
    ASSERT_TRUE(Click(m_pDetails, ADD_FRIEND));
    EXPECT_EQ(TakeNotices(), "already a friend\n");
    EXPECT_EQ(SentBytes(), "");

    DetailsAnswer(Other(50, "Kim"));
    // Showing a player sends the two list requests; they are dropped so that only the add request
    // is compared.
    SentBytes();
    ASSERT_TRUE(Click(m_pDetails, ADD_FRIEND));
    CC2S_AddRelationPlayer add;
    add.m_nPlayerID = 50;
    add.m_nRelation = 1;
    EXPECT_EQ(SentBytes(), Bytes(add));
    // Another player is opened before the answer arrives.
    DetailsAnswer(Other(60, "Lou"));
    m_pFriends->Show();
    // The answer carries the list and the result but no player, so the client has to remember whom
    // it asked for. Taking the player on display would add Lou (60) instead of Kim (50).
    Receive<CS2C_AddRelationPlayer>(CMessageBody(6).Put<unsigned char>(4, 1).Put<unsigned char>(5, 1));
    EXPECT_EQ(ShownIds(*m_pFriends), (std::vector<uint32_t> { 11, 50 }));
    EXPECT_EQ(TakeNotices(), "added\n");
    // An answer nobody waits for adds nobody.
    Receive<CS2C_AddRelationPlayer>(CMessageBody(6).Put<unsigned char>(4, 1).Put<unsigned char>(5, 1));
    EXPECT_EQ(ShownIds(*m_pFriends), (std::vector<uint32_t> { 11, 50 }));
}

// No list answer has come in, so nothing has filled the relations yet; the successful answer alone
// must leave a blacklist with one entry. The answer holds no name either, so "Max" comes from the
// details the request was made from.
TEST_F(RelationScreensTest, AddingBeforeAnyListArrivedStillAddsThePlayer)
{
    DetailsAnswer(Other(70, "Max"));
    SentBytes();
    ASSERT_TRUE(Click(m_pDetails, ADD_BLACK));
    CC2S_AddRelationPlayer add;
    add.m_nPlayerID = 70;
    add.m_nRelation = 2;
    EXPECT_EQ(SentBytes(), Bytes(add));
    Receive<CS2C_AddRelationPlayer>(CMessageBody(6).Put<unsigned char>(4, 2).Put<unsigned char>(5, 1));
    ASSERT_NE(Player()->GetSocial(), nullptr);
    ASSERT_EQ(Player()->GetSocial()->GetBlacklist().size(), 1u);
    EXPECT_EQ(Player()->GetSocial()->GetBlacklist()[0].m_strName, "Max");
}

} // namespace
