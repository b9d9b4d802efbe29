/*
 * Builds guild and guild battle blocks by hand, reads them into the models and checks the getters
 * and what is packed again. Bytes go from GuildBlock, BattleBlock or direct writes into
 * CHeapBytes, whose reader feeds a constructor or a later Init, Refresh or Unpack. Fields have a
 * fixed order, so a builder and the reading code must change together. Repeated reads into one
 * object show which state is kept, added to or replaced. The shop refresh also depends on the
 * shared SRand state, so one draw more or less breaks its expectations.
 */
#include "model/CConsortia.h"
#include "model/CConsortialBattle.h"

#include "GuildBlock.h"
#include "HeapBytes.h"
#include "SocialWorld.h"
#include "data/LocalTime.h"
#include "model/DayNumber.h"

#include <gtest/gtest.h>

namespace {

class ConsortiaTest : public CSocialWorld
{
};

TEST_F(ConsortiaTest, BlockGivesRolesAndOfficerNamesFromTheMembers)
{
    const std::vector<SMember> members = { { 33, "Cub", 1 }, { 22, "Vice", 2 }, { 11, "Chief", 3 } };
    CHeapBytes bytes(GuildBlock(&members, 22, true));
    CBufReader in = bytes.Reader();
    CReference<CConsortia> guild(new CConsortia(in));

    EXPECT_EQ(guild->GetConsortiaID(), 900u);
    EXPECT_EQ(guild->GetConsortiaName(), "Wolves");
    EXPECT_EQ(guild->GetExt(), 1234u);
    EXPECT_EQ(guild->GetPlayerID(), 11u);
    EXPECT_EQ(guild->GetConsortLv(), 3);
    EXPECT_EQ(guild->GetPopulation(), 2);
    EXPECT_EQ(guild->GetMinFightingForce(), 5000u);
    EXPECT_EQ(guild->GetViceChairmanID(), 22u);
    EXPECT_EQ(guild->GetCreateTimeStr(), "2015-06-01");
    EXPECT_EQ(guild->GetPlayerName(), "Chief");
    EXPECT_EQ(guild->GetViceChairmanName(), "Vice");
    // List order is block order. Roles follow the ids: 11 is the chairman and gets 1, 22 is the
    // vice chairman and gets 2, 33 is neither and gets 3.
    const auto& list = guild->GetPlayerList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_nRole, 3);
    EXPECT_EQ(list[1].m_nRole, 2);
    EXPECT_EQ(list[2].m_nRole, 1);
    EXPECT_EQ(list[2].m_nContribution, 3u);
    EXPECT_EQ(list[0].m_Info.m_nZhanli, 4000u);
    ASSERT_EQ(guild->GetShopOffers().size(), 1u);
    EXPECT_EQ(guild->GetShopOffers()[0].m_nPrice, 40u);
    EXPECT_EQ(guild->GetShopRefreshTimes(), 2);
    // Nothing may be left over: a field read at the wrong width would shift the later ones and
    // show here.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}

TEST_F(ConsortiaTest, BlockEndingAfterTheCreationTimeHasNoMembersAndKeepsTheShop)
{
    const std::vector<SMember> members = { { 11, "Chief", 3 } };
    CHeapBytes first(GuildBlock(&members, 0, true));
    CBufReader in1 = first.Reader();
    CReference<CConsortia> guild(new CConsortia(in1));

    // Without members the block stops where the member count would stand, so there is no shop part
    // after it either.
    CHeapBytes bare(GuildBlock(nullptr));
    CBufReader in2 = bare.Reader();
    guild->Init(in2);
    EXPECT_EQ(guild->GetPlayerList().size(), 1u); // Init appends nothing, clears nothing
    EXPECT_EQ(guild->GetShopOffers().size(), 1u);
    EXPECT_EQ(guild->GetPlayerName(), "Chief"); // no member named it anew
}

TEST_F(ConsortiaTest, InitAppendsMembersAndRefreshReplacesThem)
{
    const std::vector<SMember> members = { { 11, "Chief", 3 }, { 33, "Cub", 1 } };
    CHeapBytes bytes(GuildBlock(&members));
    CBufReader in1 = bytes.Reader();
    CReference<CConsortia> guild(new CConsortia(in1));
    // A reader keeps its position, so each pass over the same bytes needs a new one. Two members
    // read twice make 2 + 2 = 4; the refresh brings the list back to 2.
    CBufReader in2 = bytes.Reader();
    guild->Init(in2);
    EXPECT_EQ(guild->GetPlayerList().size(), 4u);
    CBufReader in3 = bytes.Reader();
    guild->Refresh(in3);
    EXPECT_EQ(guild->GetPlayerList().size(), 2u);
}

TEST_F(ConsortiaTest, AMemberCountBeyondTheDataMakesNoEmptyMembers)
{
    CBufFile buf = GuildBlock(nullptr);
    // The count promises 60000 members but only 4 bytes follow. Reading must stop when the data
    // ends: the member begun with id 44 stays, and no further entry is made.
    buf.Write<unsigned short>(60000);
    buf.Write<unsigned int>(44); // one member cut short
    CHeapBytes bytes(buf);
    CBufReader in = bytes.Reader();
    CReference<CConsortia> guild(new CConsortia(in));
    ASSERT_EQ(guild->GetPlayerList().size(), 1u);
    EXPECT_EQ(guild->GetPlayerList()[0].m_Info.m_nPlayerID, 44u);
}

TEST_F(ConsortiaTest, AppointingAndFiringTheViceChairman)
{
    const std::vector<SMember> members = { { 11, "Chief", 3 }, { 22, "Vice", 2 }, { 33, "Cub", 1 } };
    CHeapBytes bytes(GuildBlock(&members));
    CBufReader in = bytes.Reader();
    CReference<CConsortia> guild(new CConsortia(in));

    // Appointing changes the role of the new vice chairman alone, so 22 and 33 both hold role 2
    // afterwards.
    guild->ModifyViceChairmanID(33); // the earlier vice chairman keeps the role
    EXPECT_EQ(guild->GetViceChairmanName(), "Cub");
    EXPECT_EQ(guild->GetPlayerList()[1].m_nRole, 2);
    EXPECT_EQ(guild->GetPlayerList()[2].m_nRole, 2);

    // Id 0 means no vice chairman. The demotion takes the first role 2 in list order, not the
    // stored id: 33 held the post, yet 22 at index 1 drops to 3.
    guild->ModifyViceChairmanID(0); // only the first of them is demoted
    EXPECT_EQ(guild->GetViceChairmanID(), 0u);
    EXPECT_EQ(guild->GetViceChairmanName(), "");
    EXPECT_EQ(guild->GetPlayerList()[1].m_nRole, 3);
    EXPECT_EQ(guild->GetPlayerList()[2].m_nRole, 2);
}

TEST_F(ConsortiaTest, CountersWrapAtTheirWidths)
{
    const std::vector<SMember> members = { { 11, "Chief", 0xFFFFFFF0u }, { 33, "Cub", 1 } };
    CHeapBytes bytes(GuildBlock(&members));
    CBufReader in = bytes.Reader();
    CReference<CConsortia> guild(new CConsortia(in));

    // The population is one unsigned byte, so 2 - 3 = -1 becomes 255.
    guild->ModifyPopulation(-3); // 2 - 3
    EXPECT_EQ(guild->GetPopulation(), 255);
    // Without an id the amount goes to the chairman. Contributions are 32 bits wide: 0xFFFFFFF0 +
    // 0x20 = 0x100000010, which keeps 0x10.
    guild->ModifyPalyerContribution(0x20u); // the chairman
    EXPECT_EQ(guild->GetPlayerList()[0].m_nContribution, 0x10u);
    guild->ModifyPalyerContribution(33, 5);
    EXPECT_EQ(guild->GetPlayerList()[1].m_nContribution, 6u);
    guild->ModifyPalyerContribution(99, 5); // no such member: nothing
    guild->ModifyExt(-1234);
    EXPECT_EQ(guild->GetExt(), 0u);
    // Removal goes by player id and closes the gap, so 33 moves from index 1 to index 0.
    guild->RemovePlayer(11);
    ASSERT_EQ(guild->GetPlayerList().size(), 1u);
    EXPECT_EQ(guild->GetPlayerList()[0].m_Info.m_nPlayerID, 33u);
}

TEST_F(ConsortiaTest, ShopRefreshRunsTheSelectionOnThePreviousListFirst)
{
    // Rows by class: 100 10 0 100 0 100 0 10 100 0 100 0 100. From state 7 the draws
    // give n = 62 23 16 41 22 | 17 53 95 28 45 | 19 10 43 2 43 16.
    // First refresh (empty list): 1:62 no, 2:23 yes, 4:16 yes, 6:41 yes, 7:22 no, row 8
    // is the seventh: 0 2 3 4 5 6 8.
    // Second refresh: a pass on that list adds seven more (1:17 no, 2:53, 4:95, 6:28,
    // 7:45 no), fourteen rows, so it is emptied and run again: 1:19 no, 2:10 no (class 10
    // drawn), 4:43 yes, 6:2 no, 7:43 no, 9:16 yes, row 10 is the seventh.
    CReference<CConsortia> guild(new CConsortia(11, 900));
    // The generator is shared by the process, so the state must be set right before the first
    // refresh for the draws listed above to come out.
    SRand::Inst()->m_State = 7;
    guild->RefreshWuping();
    EXPECT_EQ(guild->GetShopRows(), (std::vector<int> { 0, 2, 3, 4, 5, 6, 8 }));
    // Rows of class 100 are taken without a draw, so only rows 1, 2, 4, 6 and 7 used one: five in
    // all.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(7, 5));
    ASSERT_EQ(guild->GetShopOffers().size(), 7u);
    // Row r offers material r % 3 + 1 at 10 * (r + 1) contribution.
    EXPECT_EQ(guild->GetShopOffers()[6].m_nTemplateID, 3u);
    // The seventh offer is row 8: 8 % 3 + 1 = 3 for the material and 10 * (8 + 1) = 90 for the
    // price.
    EXPECT_EQ(guild->GetShopOffers()[6].m_nPrice, 90u);
    EXPECT_EQ(guild->GetShopOffers()[6].m_nPriceUnit, 0);
    EXPECT_EQ(guild->GetShopRefreshTimes(), 1);

    guild->RefreshWuping();
    EXPECT_EQ(guild->GetShopRows(), (std::vector<int> { 0, 3, 4, 5, 8, 9, 10 }));
    // Counted from the seed: 5 draws of the first refresh, 5 of the pass on the old list and 6 of
    // the run after emptying it make 16.
    EXPECT_EQ(SRand::Inst()->m_State, StateAfter(7, 16));
    EXPECT_EQ(guild->GetShopRefreshTimes(), 2);
    // Only the days are compared, because the clock moves on between the refresh and this line.
    EXPECT_EQ(DayNumber(guild->GetShopLastRefreshTime()), DayNumber(GetLocalTime()));
}

TEST_F(ConsortiaTest, ShopBlockOfAnEarlierDayResetsTheCountButKeepsTheOffers)
{
    CReference<CConsortia> guild(new CConsortia(11, 900));
    CBufFile buf;
    buf.Write<unsigned short>(0xFFFF);
    // One day back makes the stored count of 6 stale, so it reads as 0, while both offers survive.
    buf.Write<unsigned long long>(GetLocalTime() - MS_PER_DAY);
    buf.Write<unsigned short>(6);
    buf.Write<unsigned char>(2);
    WriteOffer(buf, 1, 0, 10, 0, 1.0f);
    WriteOffer(buf, 2, 0, 20, 0, 1.0f);
    CHeapBytes bytes(buf);
    CBufReader in = bytes.Reader();
    guild->InitConsortiaShop(in);
    EXPECT_EQ(guild->GetShopRefreshTimes(), 0);
    ASSERT_EQ(guild->GetShopOffers().size(), 2u);

    // A purchase is looked up by template id and takes its offer off the list. An unknown id gives
    // an empty reference and removes nothing.
    CReference<CProp> item = guild->BuySingle(2);
    ASSERT_TRUE(item);
    ASSERT_EQ(guild->GetShopOffers().size(), 1u);
    EXPECT_EQ(guild->GetShopOffers()[0].m_nTemplateID, 1u);
    EXPECT_FALSE(guild->BuySingle(999));

    CBufFile packed;
    guild->PackConsortiaShopData(packed);
    // The header takes 2 + 8 + 2 + 1 = 13 bytes, and the one offer left takes 20.
    EXPECT_EQ(packed.GetBufLen(), 13u + 20u);
}

class ConsortialBattleTest : public CSocialWorld
{
};

// Writes a header of 4 + 1 + 4 + 1 + 4 + 8 = 22 bytes, then 8 bytes per joined player with no
// count before them. The reader therefore has to go on until the data ends; cutLastPair adds half
// a pair to test that end.
CBufFile BattleBlock(int pairs, bool cutLastPair)
{
    CBufFile buf;
    buf.Write<unsigned int>(77);
    buf.Write<unsigned char>(3);
    buf.Write<int>(-5);
    buf.Write<unsigned char>(4);
    buf.Write<unsigned int>(1);
    buf.Write<unsigned long long>(123456789ull);
    for (int i = 0; i < pairs; ++i) {
        buf.Write<unsigned int>(4242 + i);
        buf.Write<unsigned int>(9);
    }
    if (cutLastPair)
        buf.Write<unsigned int>(5000);
    return buf;
}

TEST_F(ConsortialBattleTest, SyncFillsTheBattleAndAnEmptyOneClosesIt)
{
    CConsortialBattle battle;
    CHeapBytes bytes(BattleBlock(2, true));
    CBufReader in = bytes.Reader();
    battle.Unpack(in);
    EXPECT_TRUE(battle.IsOpen());
    EXPECT_EQ(battle.GetLevel(), 3);
    EXPECT_EQ(battle.GetBossHp(), -5);
    EXPECT_EQ(battle.GetBuffCount(), 4);
    EXPECT_EQ(battle.GetEndTime(), 123456789ull);
    EXPECT_TRUE(battle.IsJoined(4243u));
    EXPECT_FALSE(battle.IsJoined(5000u));
    // The maximum is not in the block: it comes from the boss row for level 3.
    EXPECT_EQ(battle.GetBossMaxHp(), 300000u);

    CBufFile packed;
    battle.Pack(packed, true);
    // Two joined players of 8 bytes: the cut pair is no player.
    EXPECT_EQ(packed.GetBufLen(), 22u + 16u);
    // With false, only the 22 header bytes are written, the same ones that open the full form.
    CBufFile bare;
    battle.Pack(bare, false);
    EXPECT_EQ(std::string(bare.GetBuffer(), bare.GetBufLen()), std::string(packed.GetBuffer(), 22));

    // An empty block is the closing signal. It ends the battle and forgets who joined, but level,
    // boss health and end time keep their last values.
    CBufReader empty(nullptr, 0);
    battle.Unpack(empty);
    EXPECT_FALSE(battle.IsOpen());
    EXPECT_FALSE(battle.IsJoined(4242u));
    EXPECT_EQ(battle.GetLevel(), 3);
    EXPECT_EQ(battle.GetBossHp(), -5);
    EXPECT_EQ(battle.GetEndTime(), 123456789ull);
}

TEST_F(ConsortialBattleTest, NoBossRowForTheLevelGivesNoMaximum)
{
    CConsortialBattle battle;
    CBufFile buf = BattleBlock(0, false);
    CHeapBytes bytes(buf);
    CBufReader in = bytes.Reader();
    battle.Unpack(in);
    EXPECT_EQ(battle.GetBossMaxHp(), 300000u);
    CBufFile other;
    other.Write<unsigned int>(1);
    other.Write<unsigned char>(2); // no row of guild level 2
    CHeapBytes otherBytes(other);
    CBufReader in2 = otherBytes.Reader();
    // The block ends after the level, yet the level counts: the maximum follows level 2, which has
    // no row, and is 0 instead of the earlier 300000.
    battle.Unpack(in2);
    EXPECT_EQ(battle.GetBossMaxHp(), 0u);
}

} // namespace
