#include "CommonFile/CPackageConn.h"
#include "engine/CSettingsStore.h"
#include "protocol/SPlayerCreateContext.h"
#include "support/FakeConnection.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

class PlayerLoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadPlayerData();
        m_Conn.Accept(&m_Transport);
    }
    // Everything the player queued, as it would leave at the end of the frame.
    std::string Sent()
    {
        m_Transport.Writes.clear();
        m_Conn.FlushSendBuf();
        std::string all;
        for (const auto& w : m_Transport.Writes)
            all += w;
        return all;
    }

    CPackageConn m_Conn { 1 };
    CFakeConnection m_Transport;
};

TEST_F(PlayerLoginTest, ANewCharacterStartsAtLevelOneAndSendsItsIdleOptions)
{
    CSettingsStore::Inst().SetBool("isExit", true);
    CSettingsStore::Inst().SetBool("LanSeZhuangBei", true); // blue
    SPlayerCreateContext ctx;
    ctx.m_nPlayerID = 0x100000007ull;
    std::memset(ctx.m_szName, 'n', sizeof(ctx.m_szName)); // no NUL from the server
    ctx.m_nWorkID = 2;
    CPlayer player(&m_Conn);
    ASSERT_TRUE(player.Init(ctx));
    EXPECT_EQ(player.GetPlayerID(), 7u);
    EXPECT_EQ(player.GetPlayerName(), std::string(22, 'n'));
    EXPECT_EQ(player.GetLevel(), 1);
    EXPECT_EQ(player.GetVIPLevel(), 0);
    ASSERT_NE(player.GetCharacter(), nullptr);
    EXPECT_EQ(player.GetCharacter()->GetProfession(), 2);
    player.OnLoginOK();
    const std::string option("\x08\x00\x5a\x00\x00\x00\x01\x00\x00\x00", 10);
    EXPECT_EQ(Sent(), option);
    EXPECT_TRUE(player.GetPlayerSetting().m_bAutoSell[2]);
    CSettingsStore::Inst().SetBool("LanSeZhuangBei", false);
}

TEST_F(PlayerLoginTest, AfterADisconnectNothingIsSent)
{
    CPlayer player(&m_Conn);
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
    CPlayer player(&m_Conn);
    EXPECT_FALSE(player.Init(ctx));
    EXPECT_EQ(player.GetCharacter(), nullptr);
}

TEST(PlayerInfo, AnotherPlayersDetailsKeepOnlyTheirOwnFields)
{
    LoadPlayerData();
    SPlayerPackData d = MakeBaseRecord(8);
    d.m_nMoney = 33;
    d.m_nContribution = 44;
    d.m_nContinuousDays = 5;
    d.m_nPetAdvanceCount = 6;
    CBufFile block;
    block.Write(d);
    block.Write<uint16_t>(1);
    CReference<CProp> weapon(MakeItem(ITEM_WEAPON));
    weapon->Pack(block);
    for (int slot = 1; slot < EQUIP_SLOT_COUNT; ++slot)
        block.Write<uint16_t>(0);
    CBufReader reader(block.GetBuffer(), block.GetBufLen());
    CPlayer other(nullptr);
    ASSERT_TRUE(other.InitPlayerInfo(reader));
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
