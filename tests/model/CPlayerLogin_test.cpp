/*
 * Checks what a player does at login and disconnect, and how another player's details are loaded.
 * Init fills a CPlayer from a creation context, OnLoginOK then queues the first packet, and sends
 * after OnDisconnect are dropped. The fixture loads the player data before each test and hands its
 * recorded connection to the player, so the tests can compare queued bytes.
 */
#include "engine/CSettingsStore.h"
#include "protocol/SPlayerCreateContext.h"
#include "support/PlayerWorld.h"
#include "support/RecordedConnection.h"

#include <gtest/gtest.h>

namespace {

class PlayerLoginTest : public ::testing::Test
{
protected:
    void SetUp() override { LoadPlayerData(); }
    // Everything the player queued, as it would leave at the end of the frame.
    std::string Sent() { return m_Requests.SentBytes(); }

    CRecordedConnection m_Requests;
};

TEST_F(PlayerLoginTest, ANewCharacterStartsAtLevelOneAndSendsItsIdleOptions)
{
    CSettingsStore::Inst().SetBool("isExit", true);
    CSettingsStore::Inst().SetBool("LanSeZhuangBei", true); // blue
    SPlayerCreateContext ctx;
    // Wider than 32 bits: the player keeps the low half, so 0x100000007 is read back as 7.
    ctx.m_nPlayerID = 0x100000007ull;
    std::memset(ctx.m_szName, 'n', sizeof(ctx.m_szName)); // no NUL from the server
    ctx.m_nWorkID = 2;
    CPlayer player(&m_Requests.Conn());
    ASSERT_TRUE(player.Init(ctx));
    EXPECT_EQ(player.GetPlayerID(), 7u);
    EXPECT_EQ(player.GetPlayerName(), std::string(22, 'n'));
    EXPECT_EQ(player.GetLevel(), 1);
    EXPECT_EQ(player.GetVIPLevel(), 0);
    ASSERT_NE(player.GetCharacter(), nullptr);
    EXPECT_EQ(player.GetCharacter()->GetProfession(), 2);
    player.OnLoginOK();
    // The explicit length is needed because the bytes contain zeros, at which a plain literal
    // would end. The leading 08 00 equals the count of bytes after it.
    const std::string option("\x08\x00\x5a\x00\x00\x00\x01\x00\x00\x00", 10);
    EXPECT_EQ(Sent(), option);
    EXPECT_TRUE(player.GetPlayerSetting().m_bAutoSell[2]);
    // The store is a singleton that outlives this test, so the option is switched off for later
    // ones.
    CSettingsStore::Inst().SetBool("LanSeZhuangBei", false);
}

TEST_F(PlayerLoginTest, AfterADisconnectNothingIsSent)
{
    CPlayer player(&m_Requests.Conn());
    player.Send("\x02\x00\x01\x00", 4);
    EXPECT_EQ(Sent().size(), 4u);
    player.OnDisconnect();
    player.Send("\x02\x00\x01\x00", 4);
    EXPECT_EQ(Sent(), "");
}

TEST_F(PlayerLoginTest, AProfessionWithoutDataRefusesTheNewCharacter)
{
    SPlayerCreateContext ctx;
    ctx.m_nWorkID = 0;
    CPlayer player(&m_Requests.Conn());
    // A refused Init leaves the character null, so callers must check the result first.
    EXPECT_FALSE(player.Init(ctx));
    EXPECT_EQ(player.GetCharacter(), nullptr);
}

TEST(PlayerInfo, AnotherPlayersDetailsKeepOnlyTheirOwnFields)
{
    LoadPlayerData();
    PlayerBlock block = HeroBlock(8).Money(33).Wear(0, MakeItem(ITEM_WEAPON));
    // Nonzero in the block, so the zeros expected below show that these fields are dropped.
    block.Record().m_nContribution = 44;
    block.Record().m_nContinuousDays = 5;
    block.Record().m_nPetAdvanceCount = 6;
    const std::string bytes = block.InfoBytes();
    CBufReader reader(bytes.data(), static_cast<unsigned int>(bytes.size()));
    CPlayer other(nullptr);
    ASSERT_TRUE(other.InitPlayerInfo(reader));
    // Dropped fields must still be consumed, or whatever follows would be read from the wrong
    // position.
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    EXPECT_EQ(other.GetLevel(), 8);
    EXPECT_EQ(other.GetMoney(), 33u);
    EXPECT_EQ(other.GetContribution(), 0u);
    EXPECT_EQ(other.GetContinuousDays(), 0);
    EXPECT_EQ(other.GetPetAdvanceCount(), 0);
    ASSERT_NE(other.GetEquipment(0), nullptr);
    EXPECT_TRUE(other.GetEquipment(0)->IsEquipped());
    SPlayerInfoData info;
    other.ToPlayerInfoData(info);
    EXPECT_EQ(info.m_strName, "Hero");
    EXPECT_EQ(info.m_nLevel, 8);
}

} // namespace
