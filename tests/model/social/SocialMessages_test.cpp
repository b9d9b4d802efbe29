// Relation list answers and chat lines, from their bytes to the lists, requests and notices.
#include "CommonFile/CPackageConn.h"
#include "SocialWorld.h"
#include "model/CSocial.h"
#include "protocol/ChatMessages.h"
#include "protocol/SocialMessages.h"
#include "support/FakeConnection.h"

#include <gtest/gtest.h>

namespace {

// Drives the three relation lists and the chat through their messages and checks list contents,
// notices and the request sent back to the server. An answer to an addition carries only a type
// and a success byte, so the player to add comes from the queue that SendAdd fills; a test must
// queue before it answers. A list answer is what first creates the lists, and it refills just the
// list of its own type. Chat is only required to be handled without a notice.
class SocialMessagesTest : public CSocialWorld
{
protected:
    void SetUp() override
    {
        CSocialWorld::SetUp();
        m_pPlayer = MakeSocialPlayer();
    }
    // The type is at offset 4 and the success byte at 5; the list itself begins after the 12 fixed
    // bytes.
    void ListAnswer(unsigned char type, const CBufFile& list, unsigned char ok = 1)
    {
        Deliver<CS2C_GetRelationPlayers>(*m_pPlayer,
            CMessageBody(12)
                .Put<unsigned char>(4, type)
                .Put<unsigned char>(5, ok)
                .Put<unsigned int>(8, 1)
                .Tail(list));
    }
    void AddAnswer(unsigned char type, unsigned char ok)
    {
        Deliver<CS2C_AddRelationPlayer>(
            *m_pPlayer, CMessageBody(6).Put<unsigned char>(4, type).Put<unsigned char>(5, ok));
    }
    void DeleteAnswer(unsigned int id, unsigned char type, unsigned char ok)
    {
        Deliver<CS2C_DeleteRelationPlayer>(*m_pPlayer,
            CMessageBody(12).Put<unsigned int>(4, id).Put<unsigned char>(8, type).Put<unsigned char>(9, ok));
    }
    // Stands in for the player pressing "add": the name and the value 999 are what was on display
    // when the request went out.
    void SendAdd(unsigned char type, unsigned int id)
    {
        SPlayerInfoData target;
        target.m_nPlayerID = id;
        target.m_strName = "Shown";
        target.m_nZhanli = 999;
        m_pPlayer->GetSocial()->QueuePendingAddition(type, target);
    }
    std::unique_ptr<CPlayer> m_pPlayer;
};

TEST_F(SocialMessagesTest, ListAnswersRefillOnlyTheirOwnList)
{
    ListAnswer(CSocial::FRIENDS, RelationList({ 1, 2 }));
    ListAnswer(CSocial::BLACKLIST, RelationList({ 3 }));
    CSocial* social = m_pPlayer->GetSocial();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(Ids(social->GetFriendList()), (std::vector<unsigned int> { 1, 2 }));
    EXPECT_EQ(Ids(social->GetBlacklist()), (std::vector<unsigned int> { 3 }));

    // An empty list is a valid answer and clears the friends, while the blacklist keeps its entry.
    ListAnswer(CSocial::FRIENDS, RelationList({}));
    EXPECT_TRUE(social->GetFriendList().empty());
    EXPECT_EQ(Ids(social->GetBlacklist()), (std::vector<unsigned int> { 3 }));

    // The refused answer still carries player 9, so an empty vengeance list shows that its tail
    // was ignored.
    ListAnswer(CSocial::VENGEANCE, RelationList({ 9 }), 0);
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_TRUE(social->GetVengeanceList().empty());
}

TEST_F(SocialMessagesTest, AddingMovesThePlayerTheRequestNamedBetweenTheLists)
{
    ListAnswer(CSocial::FRIENDS, RelationList({ 1, 5 }));
    ListAnswer(CSocial::BLACKLIST, RelationList({ 3 }));
    // Player 5 is a friend at this point. Adding it to the blacklist must also take it off the
    // friend list, leaving 1 there and 3, 5 here.
    SendAdd(CSocial::BLACKLIST, 5);
    AddAnswer(CSocial::BLACKLIST, 1);
    CSocial* social = m_pPlayer->GetSocial();
    EXPECT_EQ(Ids(social->GetFriendList()), (std::vector<unsigned int> { 1 }));
    EXPECT_EQ(Ids(social->GetBlacklist()), (std::vector<unsigned int> { 3, 5 }));
    EXPECT_EQ(social->GetBlacklist()[1].m_strName, "Shown");
    // The name is taken over from the request, but the 999 is not: the new entry starts at 0.
    EXPECT_EQ(social->GetBlacklist()[1].m_nZhanli, 0u);
    EXPECT_EQ(Notices(), "Added\n");

    // The move works the other way too: 3 leaves the blacklist and is appended to the friends.
    SendAdd(CSocial::FRIENDS, 3);
    AddAnswer(CSocial::FRIENDS, 1);
    EXPECT_EQ(Ids(social->GetFriendList()), (std::vector<unsigned int> { 1, 3 }));
    EXPECT_EQ(Ids(social->GetBlacklist()), (std::vector<unsigned int> { 5 }));
    EXPECT_EQ(Notices(), "Added\n");

    SendAdd(CSocial::VENGEANCE, 8);
    AddAnswer(CSocial::VENGEANCE, 1);
    EXPECT_EQ(Ids(social->GetVengeanceList()), (std::vector<unsigned int> { 8 }));
    // An addition to the vengeance list succeeds without a notice, unlike the other two.
    EXPECT_EQ(Notices(), "");
}

TEST_F(SocialMessagesTest, AddAnswerWithNothingPendingAsksForTheListAgain)
{
    // Declared before the connection and the player, so it is destroyed after both and the
    // connection never outlives its transport.
    CFakeConnection transport;
    CPackageConn conn(95);
    conn.Accept(&transport); // connected: sends reach the transport
    CPlayer player(&conn);
    // Before any list answer, and after one with no request pending.
    for (int round = 0; round < 2; ++round) {
        // A successful answer with nothing queued cannot say whom to add, so it is reported as
        // failed and the list of type 2 is requested from the server.
        Deliver<CS2C_AddRelationPlayer>(
            player, CMessageBody(6).Put<unsigned char>(4, 2).Put<unsigned char>(5, 1));
        EXPECT_EQ(Notices(), "Request failed\n");
        // Sends are buffered, so nothing reaches the transport until this flush.
        conn.FlushSendBuf();
        // The writes add up over the rounds: one after the first, two after the second.
        ASSERT_EQ(transport.Writes.size(), static_cast<size_t>(round + 1));
        const std::string& sent = transport.Writes.back();
        // The size is checked with an ASSERT because the copy below reads that many bytes.
        ASSERT_EQ(sent.size(), sizeof(CC2S_GetRelationPlayers));
        CC2S_GetRelationPlayers request;
        std::memcpy(&request, sent.data(), sizeof(request));
        EXPECT_EQ(request.m_Header.m_nTypeID, CC2S_GetRelationPlayers::GetTypeID());
        EXPECT_EQ(request.m_nRelation, 2);
        EXPECT_EQ(request.m_nRequester, 1u);
        // Answers the request, which creates the lists; the second round therefore runs with lists
        // present but still no addition pending.
        Deliver<CS2C_GetRelationPlayers>(player,
            CMessageBody(12).Put<unsigned char>(4, 2).Put<unsigned char>(5, 1).Tail(RelationList({ 4 })));
    }
    conn.Close();
}

TEST_F(SocialMessagesTest, RefusedAdditionChangesNothingAndForgetsTheRequest)
{
    ListAnswer(CSocial::FRIENDS, RelationList({ 1 }));
    SendAdd(CSocial::FRIENDS, 6);
    AddAnswer(CSocial::FRIENDS, 0);
    EXPECT_EQ(Notices(), "Request failed\n");
    EXPECT_EQ(Ids(m_pPlayer->GetSocial()->GetFriendList()), (std::vector<unsigned int> { 1 }));
    SPlayerInfoData left;
    // The refusal has used up the queued entry. Were it left, a later successful answer could add
    // player 6 by mistake.
    EXPECT_FALSE(m_pPlayer->GetSocial()->TakePendingAddition(CSocial::FRIENDS, left));
}

TEST_F(SocialMessagesTest, DeletionsByType)
{
    DeleteAnswer(1, CSocial::FRIENDS, 1); // no lists yet: nothing to do
    EXPECT_EQ(Notices(), "");
    ListAnswer(CSocial::FRIENDS, RelationList({ 1, 2 }));
    ListAnswer(CSocial::BLACKLIST, RelationList({ 3 }));
    ListAnswer(CSocial::VENGEANCE, RelationList({ 4 }));
    struct Case
    {
        unsigned int id;
        unsigned char type, ok;
        const char* notice;
    };
    // The cases share the same lists and run in order: the refusal comes first, so player 2 is
    // still there for the successful deletion after it. Type 7 names no list, so friend 1 stays,
    // and a vengeance deletion is silent.
    const Case cases[] = {
        { 2, CSocial::FRIENDS, 0, "Request failed\n" },
        { 2, CSocial::FRIENDS, 1, "Deleted\n" },
        { 99, CSocial::FRIENDS, 1, "Deleted\n" }, // not listed: still a notice
        { 3, CSocial::BLACKLIST, 1, "Deleted\n" },
        { 4, CSocial::VENGEANCE, 1, "" },
        { 1, 7, 1, "" },
    };
    for (const Case& c : cases) {
        DeleteAnswer(c.id, c.type, c.ok);
        EXPECT_EQ(Notices(), c.notice) << c.id;
    }
    CSocial* social = m_pPlayer->GetSocial();
    EXPECT_EQ(Ids(social->GetFriendList()), (std::vector<unsigned int> { 1 }));
    EXPECT_TRUE(social->GetBlacklist().empty());
    EXPECT_TRUE(social->GetVengeanceList().empty());
}

TEST_F(SocialMessagesTest, ChatOfAnyShapeIsHandledWithoutAScreen)
{
    struct Case
    {
        unsigned char channel, nameLength;
        const char* text;
    };
    // The name length says where the name ends inside the text: 3 splits "Bobhi" into "Bob" and
    // "hi". The other cases claim 200 bytes of a three-letter text, no name at all, and a name
    // that leaves no text.
    const Case cases[] = { { 1, 3, "Bobhi" }, { 3, 200, "Bob" }, { 2, 0, "" }, { 9, 1, "x" } };
    for (const Case& c : cases) {
        CBufFile tail;
        tail.Write(std::string(c.text));
        Deliver<CS2C_SendTextMsg>(*m_pPlayer,
            CMessageBody(16)
                .Put<unsigned int>(4, 77)
                .Put<unsigned char>(9, c.channel)
                .Put<unsigned char>(10, c.nameLength)
                .Put<unsigned short>(12, 2)
                .Put<unsigned short>(14, 30)
                .Tail(tail));
    }
    // A text with no NUL ends at the end of the package.
    Deliver<CS2C_SendTextMsg>(*m_pPlayer,
        std::string(CMessageBody(16).Put<unsigned char>(9, 1).Put<unsigned char>(10, 2)) + "Al#n");
    // Covers all the chat lines above, since notices were not collected in between.
    EXPECT_EQ(Notices(), "");
}

} // namespace
