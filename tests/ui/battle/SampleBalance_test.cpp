// The sample enemies against the fighter the loopback server sends for a character:
// every enemy of the first scene hurts a new character, each scene's enemies and boss
// are stronger than the last one's, and the second boss beats a new character.
#include "battle/CBattle.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/EBattleType.h"
#include "battle/SEnemyData.h"
#include "protocol/SBattleCreateContext.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned char BATTLE_PAGE = 2;

// The battle of the character's fighter against one enemy, run to its end.
CReference<CBattle> Fight(CPlayer* player, unsigned short enemy, uint32_t seed)
{
    SBattleCreateContext ctx;
    ctx.m_nSeed = seed;
    ctx.m_pCharacters[0] = player->CreateCharacterForBattle(false, BATTLE_PAGE);
    ctx.m_pCharacters[3] = new CEnemyCharacter(enemy);
    CReference<CBattle> battle(new CBattle(ctx, 0));
    battle->BeginBattle();
    battle->ForceEndBattle();
    return battle;
}

int32_t Strength(unsigned short enemy)
{
    const SEnemyData* data = CEnemyCharacter::GetEnemyDataByID(enemy);
    return data ? data->Attrs[CHAR_ATTR_ATTACK_MIN] * data->Attrs[CHAR_ATTR_HP] : 0;
}

} // namespace

class SampleBalanceTest : public ScreenFixture
{
protected:
    PlayerBlock StartingPlayer() const override { return PlayerBlock().Work(2).Level(1); }
};

TEST_F(SampleBalanceTest, EveryEnemyOfTheFirstSceneHurtsANewCharacter)
{
    const CWorldScene* meadow = CWorldScene::GetWorldSceneByID(1);
    ASSERT_NE(meadow, nullptr);
    for (unsigned short id = meadow->m_nEnemyIDMin; id <= meadow->m_nEnemyIDMax; ++id) {
        CReference<CBattle> battle = Fight(Player(), id, 7);
        const CCharacter* hero = battle->GetCharacter(0);
        EXPECT_LT(hero->GetAttr(CHAR_ATTR_HP), hero->GetMaxHp()) << id;
    }
}

TEST_F(SampleBalanceTest, LaterScenesAndTheirBossesAreStronger)
{
    for (unsigned short s = 1; s < CWorldScene::GetAllWorldScenes().size(); ++s) {
        const CWorldScene* here = CWorldScene::GetWorldSceneByID(s);
        const CWorldScene* next = CWorldScene::GetWorldSceneByID(static_cast<unsigned short>(s + 1));
        ASSERT_TRUE(here && next) << s;
        int32_t strongestHere = 0;
        for (unsigned short id = here->m_nEnemyIDMin; id <= here->m_nEnemyIDMax; ++id)
            strongestHere = std::max(strongestHere, Strength(id));
        for (unsigned short id = next->m_nEnemyIDMin; id <= next->m_nEnemyIDMax; ++id)
            EXPECT_GT(Strength(id), strongestHere) << "enemy " << id << " of scene " << s + 1;
        EXPECT_GT(Strength(next->m_nBossID), Strength(here->m_nBossID)) << "boss of scene " << s + 1;
    }
}

TEST_F(SampleBalanceTest, TheSecondBossBeatsANewCharacter)
{
    const CWorldScene* woods = CWorldScene::GetWorldSceneByID(2);
    ASSERT_NE(woods, nullptr);
    for (uint32_t seed = 1; seed <= 5; ++seed)
        EXPECT_EQ(Fight(Player(), woods->m_nBossID, seed)->GetWinCamp(), 1) << seed;
}
