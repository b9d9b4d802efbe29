/*
 * Feeds CSocial relation lists packed into byte buffers and checks how its friend, blacklist and
 * vengeance lists change. Each answer is read through a CBufReader together with a list type, and
 * that type decides which list is filled. RefreshList replaces a list, while InitList adds to it.
 * Additions can also wait in a queue, sorted out by type when they are taken, which the last two
 * tests follow.
 */
#include "model/CSocial.h"

#include "CommonFile/CReference.h"
#include "HeapBytes.h"
#include "SocialWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(SocialTest, EachListAnswerFillsOnlyItsOwnList)
{
    CHeapBytes friends(RelationList({ 1, 2 }));
    CBufReader in1 = friends.Reader();
    CReference<CSocial> social(new CSocial(in1, CSocial::FRIENDS));
    CHeapBytes black(RelationList({ 7 }));
    CBufReader in2 = black.Reader();
    social->RefreshList(in2, CSocial::BLACKLIST);

    EXPECT_EQ(Ids(social->GetFriendList()), (std::vector<unsigned int> { 1, 2 }));
    EXPECT_EQ(Ids(social->GetBlacklist()), (std::vector<unsigned int> { 7 }));
    EXPECT_TRUE(social->IsListRead(CSocial::FRIENDS));
    EXPECT_TRUE(social->IsListRead(CSocial::BLACKLIST));
    EXPECT_FALSE(social->IsListRead(CSocial::VENGEANCE));
    EXPECT_EQ(social->GetFriendList()[1].m_strName, "P2");

    // An answer without entries must leave the friend list empty, which shows that RefreshList
    // replaces the old content instead of appending. The blacklist keeps its one entry.
    CHeapBytes none(RelationList({}));
    CBufReader in3 = none.Reader();
    social->RefreshList(in3, CSocial::FRIENDS);
    EXPECT_TRUE(social->GetFriendList().empty());
    EXPECT_EQ(social->GetBlacklist().size(), 1u);

    // A new reader starts at the first byte again, so the bytes left after the call can be
    // compared with the full length.
    CBufReader in4 = friends.Reader();
    social->InitList(in4, 9); // no such list: nothing read
    EXPECT_EQ(in4.GetBytesLeft(), friends.Reader().GetBufLen());

    social->Clear();
    EXPECT_TRUE(social->GetBlacklist().empty());
    EXPECT_FALSE(social->IsListRead(CSocial::FRIENDS));
}

TEST(SocialTest, InitListAppends)
{
    CHeapBytes friends(RelationList({ 1 }));
    CBufReader in1 = friends.Reader();
    CReference<CSocial> social(new CSocial(in1, CSocial::VENGEANCE));
    CBufReader in2 = friends.Reader();
    // The constructor already put id 1 in the list. Reading the same answer again gives 1, 1,
    // since InitList neither clears the list nor drops duplicates.
    social->InitList(in2, CSocial::VENGEANCE);
    EXPECT_EQ(Ids(social->GetVengeanceList()), (std::vector<unsigned int> { 1, 1 }));
}

TEST(SocialTest, RemovalsByIdFirstOnlyOrAllButTheOneAfterEachRemoval)
{
    struct Case
    {
        std::vector<unsigned int> before;
        std::vector<unsigned int> afterAll; // RemoveAll(5)
        std::vector<unsigned int> afterFirst; // RemoveFriendList(5)
    };
    const Case cases[] = {
        { { 1, 5, 2, 5 }, { 1, 2 }, { 1, 2, 5 } },
        { { 5, 5, 2 }, { 5, 2 }, { 5, 2 } }, // of two adjacent entries only the first goes
        { { 1, 2 }, { 1, 2 }, { 1, 2 } },
        { {}, {}, {} },
    };
    for (const Case& c : cases) {
        std::vector<SPlayerInfoData> list;
        for (unsigned int id : c.before) {
            SPlayerInfoData p;
            p.m_nPlayerID = id;
            list.push_back(p);
        }
        // RemoveAll edits the vector it is given, so it gets a copy and the second half still
        // starts from the full list. For 1, 5, 2, 5 it leaves 1, 2, while RemoveFriendList leaves
        // 1, 2, 5.
        std::vector<SPlayerInfoData> all = list;
        CSocial::RemoveAll(all, 5);
        EXPECT_EQ(Ids(all), c.afterAll);

        CHeapBytes empty(RelationList({}));
        CBufReader in = empty.Reader();
        CReference<CSocial> social(new CSocial(in, CSocial::FRIENDS));
        for (const SPlayerInfoData& p : list)
            social->AddFriendList(p);
        social->RemoveFriendList(5);
        EXPECT_EQ(Ids(social->GetFriendList()), c.afterFirst);
    }
}

TEST(SocialTest, PendingAdditionIsTakenOnce)
{
    CHeapBytes empty(RelationList({}));
    CBufReader in = empty.Reader();
    CReference<CSocial> social(new CSocial(in, CSocial::FRIENDS));
    SPlayerInfoData p;
    p.m_nPlayerID = 8;
    social->QueuePendingAddition(CSocial::BLACKLIST, p);
    SPlayerInfoData out;
    // Asking for another type fails and must leave the entry queued for the next call.
    EXPECT_FALSE(social->TakePendingAddition(CSocial::FRIENDS, out));
    ASSERT_TRUE(social->TakePendingAddition(CSocial::BLACKLIST, out));
    EXPECT_EQ(out.m_nPlayerID, 8u);
    EXPECT_FALSE(social->TakePendingAddition(CSocial::BLACKLIST, out));
}

TEST(SocialTest, PendingAdditionsOfOneTypeAreTakenInTheOrderSent)
{
    CReference<CSocial> social(new CSocial());
    for (unsigned int id : { 5u, 6u, 7u }) {
        SPlayerInfoData p;
        p.m_nPlayerID = id;
        // Id 6 sits between the two friend entries, so taking 7 before 6 shows that a waiting
        // entry of another type does not block the queue.
        social->QueuePendingAddition(id == 6u ? CSocial::BLACKLIST : CSocial::FRIENDS, p);
    }
    SPlayerInfoData out;
    ASSERT_TRUE(social->TakePendingAddition(CSocial::FRIENDS, out));
    EXPECT_EQ(out.m_nPlayerID, 5u);
    ASSERT_TRUE(social->TakePendingAddition(CSocial::FRIENDS, out));
    EXPECT_EQ(out.m_nPlayerID, 7u);
    ASSERT_TRUE(social->TakePendingAddition(CSocial::BLACKLIST, out));
    EXPECT_EQ(out.m_nPlayerID, 6u);
    EXPECT_FALSE(social->TakePendingAddition(CSocial::FRIENDS, out));
}

} // namespace
