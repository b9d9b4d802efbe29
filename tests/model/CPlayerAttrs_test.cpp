/*
 * Checks how a change to a fighter's attributes reaches its player, and who owns what when a
 * player goes away. The fixture pairs a logged-in player with an event log; a test changes the
 * fighter, then compares the notice channel's text and the recorded event strings. Without a lock,
 * a change reports at once. Under LockAttr(true) reports wait for the release, which compares
 * values rather than replaying changes. The lifetime tests build their own players, because they
 * destroy or replace them midway.
 */
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

namespace {

// Attribute 4 (HP) and 10 (critical) of a fighter grown from profession data;
// flat changes reach the value one for one.
void Bump(CPlayer& player, ECharAttribute attr, int amount)
{
    player.GetCharacter()->ModifyAttr(attr, amount, ATTR_MODIFY_FLAT);
}

class PlayerAttrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The log is built on the player, so the player must come first. The members are declared
        // in the same order, so the log is destroyed before the player it watches.
        m_Player = MakePlayer();
        m_Log = std::make_unique<CPlayerEventLog>(*m_Player);
    }
    std::string Notices() { return CGame::Inst()->TakeLog(CHANNEL_NOTICE); }

    std::unique_ptr<CPlayer> m_Player;
    std::unique_ptr<CPlayerEventLog> m_Log;
};

TEST_F(PlayerAttrTest, UnlockedChangeWritesItsLineAndFiresBothEvents)
{
    Bump(*m_Player, CHAR_ATTR_HP, 7);
    Bump(*m_Player, CHAR_ATTR_HP, -3);
    EXPECT_EQ(Notices(), "#cff00ff00A4+7\n#cffff0000A4-3\n");
    // In the cases of this file the event number is the attribute number plus 24: HP, 4, gives
    // "28:4", critical gives "34:10" and attribute 21 gives "45:21". "21" alone is the summary
    // that follows.
    EXPECT_EQ(m_Log->m_Events, std::vector<std::string>({ "28:4", "21", "28:4", "21" }));
}

TEST_F(PlayerAttrTest, AttributesAbove15FireTheirEventWithoutALine)
{
    Bump(*m_Player, CHAR_ATTR_LIFE_LEECH, 5);
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(m_Log->m_Events, std::vector<std::string>({ "45:21", "21" }));
}

TEST_F(PlayerAttrTest, ReleaseReportsEachChangedAttributeInOrderThenOneSummary)
{
    m_Player->LockAttr(true);
    Bump(*m_Player, CHAR_ATTR_CRITICAL, 2);
    Bump(*m_Player, CHAR_ATTR_HP, 5);
    Bump(*m_Player, CHAR_ATTR_DODGE, 1);
    Bump(*m_Player, CHAR_ATTR_DODGE, -1); // back where it was: nothing to report
    EXPECT_TRUE(m_Log->m_Events.empty());
    EXPECT_EQ(Notices(), "");
    m_Player->LockAttr(false);
    // Critical changed before HP, yet HP comes first: the release goes by attribute number, not by
    // time of change. Dodge went up and down by 1, so its net change is zero.
    EXPECT_EQ(m_Log->m_Events, std::vector<std::string>({ "28:4", "34:10", "21" }));
    EXPECT_EQ(Notices(), "#cff00ff00A4+5\n#cff00ff00A10+2\n");
}

TEST_F(PlayerAttrTest, ReleaseWithoutChangesStillFiresTheSummaryOnce)
{
    m_Player->LockAttr(true);
    m_Player->LockAttr(false);
    EXPECT_EQ(m_Log->m_Events, std::vector<std::string>({ "21" }));
}

TEST_F(PlayerAttrTest, LockIsNotNestedTheInnerReleaseUnlocks)
{
    m_Player->LockAttr(true);
    m_Player->LockAttr(true); // no-op
    Bump(*m_Player, CHAR_ATTR_HP, 1);
    m_Player->LockAttr(false); // releases the outer lock too
    EXPECT_EQ(m_Log->m_Events, std::vector<std::string>({ "28:4", "21" }));
    Bump(*m_Player, CHAR_ATTR_HP, 1);
    m_Player->LockAttr(false); // no-op
    EXPECT_EQ(m_Log->m_Events, std::vector<std::string>({ "28:4", "21", "28:4", "21" }));
}

TEST_F(PlayerAttrTest, CombatPowerIsMarkedStaleEvenWhileLocked)
{
    unsigned int before = m_Player->GetZhanli();
    m_Player->LockAttr(true);
    Bump(*m_Player, CHAR_ATTR_ATTACK_MIN, 5000);
    // Read before the release on purpose: a value cached until then would still equal the earlier
    // one.
    EXPECT_NE(m_Player->GetZhanli(), before);
    m_Player->LockAttr(false);
}

TEST_F(PlayerAttrTest, AttributeNumbersOutsideTheRangeAreIgnored)
{
    m_Player->OnCharAttrChanged(static_cast<ECharAttribute>(31));
    m_Player->OnCharAttrChanged(static_cast<ECharAttribute>(-1));
    EXPECT_TRUE(m_Log->m_Events.empty());
}

TEST(PlayerLifetime, DestroyingThePlayerUnregistersScreenTriggers)
{
    auto player = MakePlayer();
    CPlayerEventLog log(*player);
    // This reference keeps the fighter alive after the player that created it is gone.
    CReference<CCharacter> fighter(player->GetCharacter());
    player.reset();
    // The fighter outlives the player; its changes must no longer reach it.
    fighter->ModifyAttr(CHAR_ATTR_HP, 5, ATTR_MODIFY_FLAT);
    EXPECT_TRUE(log.m_Events.empty());
}

TEST(PlayerLifetime, MainPlayerIsReplacedByTheNextLoginAndGoneAfterDestroy)
{
    LoadPlayerData();
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    CPlayer* first = CPlayer::CreateMainPlayer(nullptr);
    EXPECT_EQ(CPlayer::GetMainPlayer(), first);
    // From here on the first pointer dangles and must not be used.
    CPlayer* second = CPlayer::CreateMainPlayer(nullptr); // frees the first
    EXPECT_EQ(CPlayer::GetMainPlayer(), second);
    CPlayer::DestroyMainPlayer();
    EXPECT_EQ(CPlayer::GetMainPlayer(), nullptr);
    CPlayer::DestroyMainPlayer();
}

TEST(PlayerLifetime, AProfessionWithoutDataFailsTheLoad)
{
    LoadPlayerData();
    CPlayer player(nullptr);
    EXPECT_FALSE(HeroBlock().Work(9).ReadInto(player));
    EXPECT_EQ(player.GetCharacter(), nullptr);
    player.OnLoginOK(); // and still nothing breaks
}

} // namespace
