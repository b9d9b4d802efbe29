/*
 * Changes a player's counters through their Modify methods and checks three results: the value
 * read back, the text lines left in a game log channel, and the events recorded as "id:value"
 * strings. The counters that behave alike run through one table and three shared tests; scene
 * drops, overspending, level-ups and the combat power cache have tests of their own. The log
 * belongs to the CGame singleton and reading it empties it, so a test first reads away earlier
 * lines. A CPlayerEventLog is attached just before the change whose events matter.
 */
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Notices()
{
    return CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}

std::string BattleLog()
{
    return CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

struct SCounterCase
{
    const char* name;
    std::function<void(CPlayer&, int)> modify;
    std::function<uint32_t(const CPlayer&)> get;
    int event;
    const char* line; // null: the counter writes no gain line
};

// Each row goes through all three TEST_P bodies, so a new row needs a getter, an event id and its
// exact line prefix. Contribution needs a lambda because its change goes in as unsigned: -4
// becomes 4294967292, yet the loss test still expects 10 to turn into 6 and the event to say -4.
const SCounterCase kCounters[] = {
    { "money", &CPlayer::ModifyMoney, &CPlayer::GetMoney, PLAYER_EVENT_MONEY, "Money+" },
    { "exp", &CPlayer::ModifyExp, &CPlayer::GetExp, PLAYER_EVENT_EXP, "Exp+" },
    { "diamond", &CPlayer::ModifyDiamond, &CPlayer::GetDiamond, PLAYER_EVENT_DIAMOND, "Diamond+" },
    { "smelt", &CPlayer::ModifyRonglianzhi, &CPlayer::GetRonglianzhi, PLAYER_EVENT_RONGLIANZHI, "Smelt+" },
    { "achievement", &CPlayer::ModifyAchievement, &CPlayer::GetAchievement, PLAYER_EVENT_ACHIEVEMENT,
        "Achievement+" },
    { "military", &CPlayer::ModifyMilitary, &CPlayer::GetMilitary, PLAYER_EVENT_MILITARY, "Military+" },
    { "reputation", &CPlayer::ModifyReputation, &CPlayer::GetReputation, PLAYER_EVENT_REPUTATION,
        "Reputation+" },
    { "wins", &CPlayer::ModifyWinNumber, &CPlayer::GetWinNumber, PLAYER_EVENT_WIN_NUMBER, nullptr },
    { "vip_exp", &CPlayer::ModifyVipExp, &CPlayer::GetVipExp, PLAYER_EVENT_VIP_EXP, nullptr },
    { "contribution", [](CPlayer& p, int d) { p.ModifyContribution(static_cast<unsigned int>(d)); },
        &CPlayer::GetContribution, PLAYER_EVENT_CONTRIBUTION, nullptr },
};

class CounterTest : public ::testing::TestWithParam<SCounterCase>
{
protected:
    void SetUp() override { m_Player = MakePlayer(); }
    std::unique_ptr<CPlayer> m_Player;
};

TEST_P(CounterTest, GainWritesItsLineAndFiresItsEventWithTheChange)
{
    const SCounterCase& c = GetParam();
    CPlayerEventLog log(*m_Player);
    c.modify(*m_Player, 5);
    EXPECT_EQ(c.get(*m_Player), 5u);
    // The prefix is joined with the amount, so "Money+" becomes "Money+5\n"; a null prefix means
    // the channel must stay empty.
    EXPECT_EQ(Notices(), c.line ? std::string(c.line) + "5\n" : std::string());
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ std::to_string(c.event) + ":5" }));
}

// The counter is first raised to 10, since a loss from zero would stop at zero and show nothing.
// The last event alone is compared, so others may come before it.
TEST_P(CounterTest, LossWritesNothingButFiresTheSignedChange)
{
    const SCounterCase& c = GetParam();
    c.modify(*m_Player, 10);
    Notices();
    CPlayerEventLog log(*m_Player);
    c.modify(*m_Player, -4);
    EXPECT_EQ(c.get(*m_Player), 6u);
    EXPECT_EQ(Notices(), "");
    ASSERT_FALSE(log.m_Events.empty());
    EXPECT_EQ(log.m_Events.back(), std::to_string(c.event) + ":-4");
}

// The top is the largest signed 32-bit value, although the getter returns an unsigned one. 1 +
// 2147483647 would be 2147483648, one too many, and must be held at 2147483647; a further gain
// must not move it.
TEST_P(CounterTest, SumPastTheTopStaysAtTheTop)
{
    const SCounterCase& c = GetParam();
    c.modify(*m_Player, 1);
    c.modify(*m_Player, 2147483647);
    EXPECT_EQ(c.get(*m_Player), 2147483647u);
    c.modify(*m_Player, 2147483647);
    EXPECT_EQ(c.get(*m_Player), 2147483647u);
}

// GoogleTest accepts just letters, digits and underscores in these names, hence "vip_exp" in the
// table.
INSTANTIATE_TEST_SUITE_P(Player, CounterTest, ::testing::ValuesIn(kCounters),
    [](const ::testing::TestParamInfo<SCounterCase>& info) { return std::string(info.param.name); });

TEST(PlayerCounters, SceneDropSendsGainsToTheBattleLogAndCountsMoneyAndExp)
{
    auto player = MakePlayer();
    player->BeginSceneDrop(0);
    // Starting the drop writes this heading. Reading it here takes it out of the log, so the later
    // comparison sees the gain lines alone.
    EXPECT_EQ(BattleLog(), "Result\n");
    player->ModifyMoney(5);
    player->ModifyExp(7);
    player->ModifyDiamond(3);
    player->EndSceneDrop();
    EXPECT_EQ(BattleLog(), "Money+5\nExp+7\nDiamond+3\n");
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(player->GetBattleStat().m_nMoney, 5u);
    EXPECT_EQ(player->GetBattleStat().m_nExp, 7u);
}

TEST(PlayerCounters, FastBattleDropWritesNoLineButStillCounts)
{
    auto player = MakePlayer();
    player->BeginSceneDrop(6);
    // Throws away whatever the start of the drop wrote, so the check below covers the gains alone.
    BattleLog();
    player->ModifyMoney(5);
    player->ModifyExp(7);
    player->EndSceneDrop();
    EXPECT_EQ(BattleLog(), "");
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(player->GetBattleStat().m_nMoney, 5u);
    EXPECT_EQ(player->GetBattleStat().m_nExp, 7u);
}

// The gain falls in a drop of type 1 and the loss in one of type 0, so neither reaches the
// statistics, while the money itself becomes 5 - 2 = 3.
TEST(PlayerCounters, OtherDropTypesAndLossesAreNotCounted)
{
    auto player = MakePlayer();
    player->BeginSceneDrop(1);
    player->ModifyMoney(5);
    player->EndSceneDrop();
    player->BeginSceneDrop(0);
    player->ModifyMoney(-2);
    player->EndSceneDrop();
    EXPECT_EQ(player->GetBattleStat().m_nMoney, 0u);
    EXPECT_EQ(player->GetMoney(), 3u);
}

TEST(PlayerCounters, OverspendStopsAtZero)
{
    auto player = MakePlayer();
    player->ModifyMoney(3);
    // 3 - 10 would wrap round to a huge number in an unsigned counter.
    player->ModifyMoney(-10);
    EXPECT_EQ(player->GetMoney(), 0u);
}

// Event 22 carries each single change (30, then 12) and not the sum 42, while event 20 carries the
// new guild id.
TEST(PlayerCounters, ChargeAmountAddsAndGuildIdIsSet)
{
    auto player = MakePlayer();
    CPlayerEventLog log(*player);
    player->ModifyChargeAmount(30);
    player->ModifyChargeAmount(12);
    player->ModifyConsortiaID(77);
    player->ModifyVIPScore(9);
    EXPECT_EQ(player->GetChargeAmount(), 42u);
    EXPECT_EQ(player->GetConsortiaID(), 77u);
    EXPECT_EQ(player->GetVIPScore(), 9u);
    // A VIP score change fires nothing.
    EXPECT_EQ(log.m_Events, std::vector<std::string>({ "22:30", "22:12", "20:77" }));
    player->ModifyConsortiaID(0);
    EXPECT_EQ(player->GetConsortia(), nullptr);
}

TEST(PlayerCounters, LevelUpWritesItsLineThenAttributesThenTheGain)
{
    auto player = MakePlayer();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(player->PickUpProp(MakeItem(ITEM_PET), false));
    Notices();
    CPlayerEventLog log(*player);
    player->ModifyExp(500); // level 1 to 3 at once (100 and 420)
    EXPECT_EQ(player->GetLevel(), 3);

    std::string notices = Notices();
    EXPECT_EQ(notices.rfind("Level 3!\n", 0), 0u) << notices;
    // The search starts at index 1 to pass over the "Level" that opens the text.
    EXPECT_EQ(notices.find("Level", 1), std::string::npos) << "one level-up line only";
    EXPECT_NE(notices.find("#cff00ff00A"), std::string::npos) << notices;
    EXPECT_EQ(notices.find("#cffff0000"), std::string::npos) << notices;
    // "Exp+500\n" is 8 characters long, so this proves that the gain line comes last.
    EXPECT_EQ(notices.substr(notices.size() - 8), "Exp+500\n") << notices;

    ASSERT_GE(log.m_Events.size(), 5u);
    EXPECT_EQ(log.m_Events.front(), "9");
    size_t i = 1;
    int lastAttr = -1;
    // std::stoi stops at the colon, so it yields the event id. The first id below the attribute
    // range ends the run.
    while (i < log.m_Events.size() && std::stoi(log.m_Events[i]) >= PLAYER_EVENT_ATTR_0) {
        int slot = std::stoi(log.m_Events[i]);
        EXPECT_GT(slot, lastAttr) << "attributes in order";
        EXPECT_EQ(log.m_Events[i], std::to_string(slot) + ":" + std::to_string(slot - PLAYER_EVENT_ATTR_0));
        lastAttr = slot;
        ++i;
    }
    EXPECT_GT(lastAttr, -1) << "at least one attribute changed";
    const std::vector<std::string> tail(log.m_Events.begin() + static_cast<long>(i), log.m_Events.end());
    // After the attributes come the summary event, one item event for each of the two pets, and
    // last the experience gain.
    EXPECT_EQ(tail, std::vector<std::string>({ "21", "5:1/0", "5:1/0", "10:500" }));
    for (uint16_t slot = 0; slot < 2; ++slot)
        EXPECT_EQ(player->GetPet(slot)->GetLevel(), 3) << "every pet follows the player's level";
}

TEST(PlayerCounters, ZhanliIsCachedUntilAnAttributeChanges)
{
    auto player = MakePlayer();
    unsigned int first = player->GetZhanli();
    player->GetCharacter()->ModifyAttr(CHAR_ATTR_PRIMARY_0, 1000, ATTR_MODIFY_BASE);
    // A cached value that outlived the attribute change would come back here equal to the first.
    unsigned int second = player->GetZhanli();
    EXPECT_NE(second, first);
    EXPECT_EQ(player->GetZhanli(), second);
}

} // namespace
