// The server-wide recharge bonus on what battles bring: a won battle's drop, a fast
// battle and a boss sweep each multiply money, experience and achievement points by
// their own factor, set by the recharge reward-ratio activity.
#include "battle/CEnemyCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/SEnemyData.h"
#include "protocol/ActivityMessages.h"
#include "protocol/SBattleStat.h"
#include "support/BattleWorld.h"
#include "support/MessageBody.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr unsigned short REWARD_ENEMY = 871; // 100 money, 40 experience, 3 achievement points

void AddRewardEnemy()
{
    // The registry outlives the fixture, so a later set-up finds the row in place and must not add
    // a second one.
    if (CEnemyCharacter::GetEnemyDataByID(REWARD_ENEMY))
        return;
    auto* data = new SEnemyData();
    data->ID = REWARD_ENEMY;
    data->Name = "Purse";
    data->Level = 1;
    data->Attrs[CHAR_ATTR_HP] = 10;
    data->Money = 100;
    data->Experience = 40;
    data->Achievement = 3;
    CEnemyCharacter::AddEnemyData(data);
}

void WriteActivity(CBufFile& buf, int id, const std::string& text)
{
    // The order and width of these writes form the message layout: id, text, start, end and a
    // closing byte. Changing a type here would shift everything read after it.
    buf.Write(id);
    buf.Write(text);
    buf.Write<unsigned long long>(0);
    buf.Write<unsigned long long>(0xFFFFFFFFFFFFull); // far ahead: running
    buf.Write<unsigned char>(0);
}

// The recharge activity answer whose reward-ratio activity names the bonus kind
// (3 experience, 4 money, 6 achievement), or none.
void SetBonus(CPlayer& player, const char* kind)
{
    CBufFile tail;
    tail.Write<unsigned char>(1);
    WriteActivity(tail, 1, "all");
    tail.Write<int>(0);
    // The number of reward-ratio entries that follow. With no bonus it is 0 and nothing may come
    // after it.
    tail.Write<unsigned char>(kind ? 1 : 0);
    if (kind)
        WriteActivity(tail, 2, kind);
    // Sent even when there is no bonus. The factors are server-wide, so those set by the previous
    // case would otherwise still apply to the next player.
    Deliver<CS2C_ActivityResponse>(player, CMessageBody(12).Put<unsigned char>(4, 1).Tail(tail));
}

struct SGains
{
    uint32_t money, exp, achievement;
    bool operator==(const SGains& o) const
    {
        return money == o.money && exp == o.exp && achievement == o.achievement;
    }
};

// GoogleTest prints a mismatch with this operator. It finds it through the type's namespace, so it
// has to stay in the same one as SGains.
std::ostream& operator<<(std::ostream& out, const SGains& g)
{
    return out << "money " << g.money << ", exp " << g.exp << ", achievement " << g.achievement;
}

class RechargeBonusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadBattleData();
        LoadPlayerData();
        AddRewardEnemy();
    }
    void TearDown() override
    {
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        // The player data works with a dictionary of its own, so the battle one is loaded again
        // for the tests that follow.
        LoadBattleDictionary();
    }

    // What one reward path gave a fresh level-30 player under the bonus.
    static SGains Gains(const char* kind, const std::function<void(CPlayer&)>& reward)
    {
        // A new player for each call, so that no gains, goods or statistics of an earlier path
        // carry over.
        auto player = MakePlayer(30);
        SetBonus(*player, kind);
        // Read after the bonus message and right before the reward, so the differences below hold
        // nothing but what the reward gave.
        const SGains before { player->GetMoney(), player->GetExp(), player->GetAchievement() };
        reward(*player);
        return { player->GetMoney() - before.money, player->GetExp() - before.exp,
            player->GetAchievement() - before.achievement };
    }
};

TEST_F(RechargeBonusTest, EachRewardIsMultipliedByItsOwnFactor)
{
    struct SPath
    {
        const char* name;
        std::function<void(CPlayer&)> reward;
    };
    const SPath paths[] = {
        { "won battle",
            [](CPlayer& p) {
                // The enemy goes in slot 3, the first on the enemy side. The other slots stay
                // empty, so the drop is exactly one row's rewards.
                CReference<CBattle> battle(NewBattle({ nullptr, nullptr, nullptr, new CEnemyCharacter(REWARD_ENEMY) }, 1));
                battle->Drop(&p);
            } },
        { "fast battle",
            [](CPlayer& p) {
                // One battle won in the two hours: one enemy of the row.
                CWorldScene scene;
                scene.m_nEnemyCountMin = scene.m_nEnemyCountMax = 1;
                scene.m_nEnemyIDMin = scene.m_nEnemyIDMax = REWARD_ENEMY;
                // The price of one fast battle. Without it the call would be refused and no reward
                // given.
                p.ModifyDiamond(30);
                SBattleStat& kept = p.GetBattleStat();
                kept.Clear();
                kept.m_nBattleCount = kept.m_nWinCount = 1;
                // The recorded time equals the idle time passed below, so the rate scales by 1 and
                // one recorded win stays one won battle.
                kept.m_nTime = 7200000;
                SBattleStat result;
                // A failed ASSERT returns from the function it stands in, which here is only the
                // lambda, and it compiles only because the lambda returns void.
                ASSERT_TRUE(scene.OnPlayerFastBattle(&p, 7200000, result));
            } },
        { "boss sweep",
            [](CPlayer& p) {
                CWorldScene scene;
                scene.m_nBossID = REWARD_ENEMY;
                scene.OnBossChallengeFastBattle(&p);
            } },
    };
    struct SBonus
    {
        const char* kind;
        SGains gains;
    };
    // Each kind doubles its own reward and leaves the other two as in the row without a bonus.
    // Kind 4, for example, turns 100 money into 200 but keeps 40 experience and 3 points.
    const SBonus bonuses[] = {
        { nullptr, { 100, 40, 3 } },
        { "4", { 200, 40, 3 } },
        { "3", { 100, 80, 3 } },
        { "6", { 100, 40, 6 } },
    };
    // Every path runs with every bonus, twelve combinations in all, so a path that ignored a
    // factor or applied the wrong one is named in the failure.
    for (const SPath& path : paths) {
        for (const SBonus& b : bonuses)
            EXPECT_EQ(Gains(b.kind, path.reward), b.gains)
                << path.name << ", bonus " << (b.kind ? b.kind : "none");
    }
}

} // namespace
