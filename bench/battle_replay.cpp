// Idle battles of the sample data replayed to their end at once (the forced end a
// battle result makes).
// Run from the repository root (the assets are found under "assets/").
#include <benchmark/benchmark.h>

#include "CommonFile/CReference.h"
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CSkill.h"
#include "battle/CWorldScene.h"
#include "protocol/SBattleCreateContext.h"

#include <cstring>

namespace {

void LoadSampleData()
{
    // The initialiser of a function-local static runs on the first call only, so the data is
    // loaded once even though the library may enter the benchmark several times to settle its
    // iteration count.
    static const bool s_Loaded = [] {
        CGame::Inst()->InitGlobal();
        return true;
    }();
    (void)s_Loaded;
}

// A fighter of profession p at the level, with its profession's basic attack.
CCharacter* Hero(unsigned short profession, unsigned short level)
{
    SCharacterCreateContext ctx;
    ctx.m_nType = 0;
    std::strncpy(ctx.m_szName, "Hero", sizeof(ctx.m_szName) - 1);
    ctx.m_nProfession = profession;
    ctx.m_nLevel = level;
    CCharacter* c = new CCharacter(ctx);
    // The skill's ID is one above the profession: profession 1 gets skill 2, profession 6 gets
    // skill 7.
    c->AddSkill(new CSkill(static_cast<unsigned short>(1 + profession)));
    return c;
}

void BM_IdleBattleReplayForcedEnd(benchmark::State& state)
{
    LoadSampleData();
    const auto& scenes = CWorldScene::GetAllWorldScenes();
    // A fixed random state, with seeds counted from 1, starts each entry into this function from
    // the same point.
    SRand::Inst()->m_State = 1;
    uint32_t seed = 1;
    size_t battleMs = 0;
    for (auto _ : state) {
        for (CWorldScene* scene : scenes) {
            if (!scene)
                continue;
            SBattleCreateContext ctx;
            ctx.m_nSeed = seed++;
            const unsigned short level = static_cast<unsigned short>(3 * scene->GetID());
            // The seed was already raised above: the first battle has seed 1 but picks with 2,
            // which gives professions 3 and 6. Being 3 apart in a cycle of 6, the two fighters
            // never share a profession.
            ctx.m_pCharacters[0] = Hero(static_cast<unsigned short>(1 + seed % 6), level);
            ctx.m_pCharacters[1] = Hero(static_cast<unsigned short>(1 + (seed + 3) % 6), level);
            scene->CreateEnemiesForBattle(ctx);
            CReference<CBattle> battle(new CBattle(ctx, 0));
            battle->BeginBattle();
            battle->ForceEndBattle();
            battleMs += battle->GetBattleTime();
            benchmark::DoNotOptimize(battle->GetWinCamp());
            state.SetItemsProcessed(state.items_processed() + 1);
        }
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
        CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    }
    // Divided by the iterations, this is the battle time of one pass over all the scenes, not of
    // one battle.
    state.counters["battle_ms"]
        = benchmark::Counter(static_cast<double>(battleMs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleBattleReplayForcedEnd)->Unit(benchmark::kMicrosecond);

} // namespace
