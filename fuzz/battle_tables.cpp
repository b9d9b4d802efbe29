// The enemy tables and the scene list are outside data: the first byte chooses one,
// the rest is its text. Reading must neither crash nor touch memory out of bounds,
// and a battle against an idle-battle enemy group drawn from a scene that was read
// runs to its end. (A battle has no round limit; the hero strikes hard enough to end
// it whatever the rows say.)
#include "CommonFile/CReference.h"
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "battle/CAction.h"
#include "battle/CBattle.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CMagicEffect.h"
#include "battle/CSkill.h"
#include "battle/CWorldScene.h"
#include "fuzz/ScratchFile.h"
#include "protocol/SBattleCreateContext.h"

#include <cstdint>

namespace {

const char* const TABLES[] = { "config/enemy_data.txt", "config/scenelist.txt" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const bool s_Loaded = [] {
        CMagicEffect::Init();
        CAction::InitAllActions();
        return true;
    }();
    (void)s_Loaded;
    const char* table = TABLES[data[0] % 2];
    WriteScratchFile(table, data + 1, size - 1);
    if (data[0] % 2 == 0) {
        CEnemyCharacter::ReadDataTable(table, nullptr);
        return 0;
    }
    CWorldScene::InitWorldScene();
    for (CWorldScene* scene : CWorldScene::GetAllWorldScenes()) {
        if (!scene)
            continue;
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
        CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    }
    return 0;
}
