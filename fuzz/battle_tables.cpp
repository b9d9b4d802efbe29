// The enemy tables and the scene list are outside data: the first byte chooses one,
// the rest is its text. Reading must neither crash nor touch memory out of bounds, an
// enemy table lists only the ids of its rows, and a battle against an idle-battle
// enemy group drawn from a scene that was read runs to its end. (The hero strikes hard enough to end it
// quickly whatever the rows say; a battle nobody can end stops at the round cap.)
#include "CommonFile/CReference.h"
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "battle/CAction.h"
#include "battle/CBattle.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CMagicEffect.h"
#include "battle/CSkill.h"
#include "battle/CWorldScene.h"
#include "engine/CLogger.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"
#include "protocol/SBattleCreateContext.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const char* const SCENES = "config/scenelist.txt";
const char* const TABLES[] = { "config/enemy_data.txt", SCENES, "config/boss_data.txt",
    "config/enemy_data_daily.txt", "config/enemy_data_tiankongta.txt", "config/enemy_data_newplayer.txt" };
constexpr size_t TABLE_COUNT = sizeof(TABLES) / sizeof(TABLES[0]);
constexpr size_t MAX_BATTLES = 3;

// What an input's battles told the game's channels goes, as its log lines do (see
// fuzz/InputLog.h).
void ForgetLogs()
{
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size == 0)
        return 0;
    static const bool s_Loaded = [] {
        CLogger::Inst().SetEcho(false);
        CMagicEffect::Init();
        CAction::InitAllActions();
        return true;
    }();
    (void)s_Loaded;
    const char* table = TABLES[data[0] % TABLE_COUNT];
    // Behind the fuzzed file, the game's own tables.
    WriteScratchFile(table, data + 1, size - 1, true);
    // The game's main table, which the scenes draw from, stays loaded from one scene
    // input to the next; an enemy-table input replaces every row.
    static bool s_MainTableLoaded = false;
    if (table != SCENES) {
        s_MainTableLoaded = false;
        CEnemyCharacter::ReleaseData();
        // The ids read, which the new-player table hands on, are asked of every table:
        // they check more than reading the file again to see whether it holds rows.
        std::vector<unsigned short> ids;
        CEnemyCharacter::ReadDataTable(table, &ids);
        for (unsigned short id : ids)
            if (id == 0 || !CEnemyCharacter::GetEnemyDataByID(id))
                std::abort();
        if (!ids.empty())
            FuzzAccepted();
        CEnemyCharacter::ReleaseData();
        ForgetLogs();
        return 0;
    }
    if (!s_MainTableLoaded) {
        CEnemyCharacter::ReadDataTable(TABLES[0], nullptr);
        s_MainTableLoaded = true;
    }
    CWorldScene::InitWorldScene();
    // A battle for each of the first scenes: past a few, more battles check nothing new,
    // and each costs its coroutine's stack of a mebibyte, which the sanitizer maps,
    // poisons and unmaps again: eight took half of the target's time.
    size_t battles = 0;
    for (CWorldScene* scene : CWorldScene::GetAllWorldScenes()) {
        if (!scene)
            continue;
        if (++battles > MAX_BATTLES)
            break;
        SRand::Inst()->m_State = static_cast<uint32_t>(size);
        SBattleCreateContext ctx;
        ctx.m_nSeed = static_cast<uint32_t>(size);
        SCharacterCreateContext hero;
        hero.m_nAttrs[CHAR_ATTR_HP] = 1;
        hero.m_nAttrs[CHAR_ATTR_ATTACK_MIN] = hero.m_nAttrs[CHAR_ATTR_ATTACK_MAX] = 1 << 30;
        CCharacter* c = new CCharacter(hero);
        c->AddSkill(new CSkill(CEnemyCharacter::ATTACK_ACTION));
        c->AddSpecialState(SPECIAL_STATE_ALWAYS_HIT);
        ctx.m_pCharacters[0] = c;
        scene->CreateEnemiesForBattle(ctx);
        CReference<CBattle> battle(new CBattle(ctx, 0));
        battle->BeginBattle();
        battle->ForceEndBattle();
        FuzzAccepted();
    }
    // Each input starts from empty scenes.
    CWorldScene::ReleaseWorldScenes();
    ForgetLogs();
    return 0;
}
