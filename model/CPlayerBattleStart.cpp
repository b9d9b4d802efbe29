// The server's half of battles: which battle comes next and the start of it. The
// client receives these battles in their start message and calls none of this.
#include "model/CPlayer.h"

#include "CommonFile/SRand.h"
#include "battle/CBattle.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CPetCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/EBattleType.h"
#include "data/CFormula.h"
#include "data/SDailyBattleData.h"
#include "data/STiankongtaBattleData.h"
#include "protocol/SBattleCreateContext.h"

namespace {

constexpr unsigned short TOWER_WAVES = 3;
constexpr unsigned char PAGE_OWN_ARENA = 0;
constexpr unsigned char PAGE_ARENA_TARGET = 1;
constexpr unsigned char PAGE_BATTLE = 2;
constexpr unsigned char SLOT_PLAYER = 0;
constexpr unsigned char SLOT_PET = 1;
// Slot 2 stays null in every battle built here: own fighters take 0 and 1, enemies start at 3.
constexpr unsigned char SLOT_FIRST_ENEMY = 3;

} // namespace

// The array needs room for both slots. Without a current pet that has a character, the pet slot is
// left as it was, which is null in StartBattle. The pet fights as a clone, so the battle does not
// work on the pet's own character object.
void CPlayer::AddOwnFighters(CReference<CCharacter>* fighters)
{
    fighters[SLOT_PLAYER] = CreateCharacterForBattle(false, PAGE_BATTLE);
    if (m_pCurPet && m_pCurPet->GetCharacter())
        fighters[SLOT_PET] = m_pCurPet->GetCharacter()->Clone();
}

// Gathers the fighters for the queued type, takes the seed, replaces the old battle, begins the
// new one and then queues the type that follows. StartOfflinePvP, StartDailyBattle and
// StartTiankongtaBattle only do the queueing; nothing is built until this runs.
void CPlayer::StartBattle()
{
    SRand::Inst()->Rand(); // the server's draw before every battle

    SBattleCreateContext ctx;
    ctx.m_nType = m_nNextBattleType;
    for (int i = 0; i < 4; ++i)
        ctx.m_nParam[i] = m_nBattleParams[i];
    // Held until the battle has its own references.
    CReference<CCharacter> fighters[CBattle::SLOT_COUNT];
    const unsigned short param0 = m_nBattleParams[0];

    switch (ctx.m_nType) {
    case BATTLE_TYPE_IDLE:
    case BATTLE_TYPE_BOSS: {
        AddOwnFighters(fighters);
        CWorldScene* scene
            = ctx.m_nType == BATTLE_TYPE_IDLE ? m_pWorldScene : CWorldScene::GetWorldSceneByID(param0);
        if (scene != nullptr) {
            scene->CreateEnemiesForBattle(ctx);
            // The scene fills the context's slots; the holders keep the enemies.
            for (unsigned char slot = SLOT_FIRST_ENEMY; slot < CBattle::SLOT_COUNT; ++slot)
                fighters[slot] = ctx.m_pCharacters[slot];
        }
        if (ctx.m_nType == BATTLE_TYPE_BOSS)
            ++m_nBossChallengeCount;
        break;
    }
    case BATTLE_TYPE_DAILY: {
        if (param0 >= DAILY_TYPES)
            break;
        // Progress 0 means a new run, and only then is an attempt charged, bought ones first. The
        // level is fixed for the run, so levelling up between waves does not switch to another row
        // of enemies.
        if (m_nDailyBattleProgress[param0] == 0) {
            m_nDailyBattleLevel[param0] = m_nLevel;
            if (m_nDailyBattleBought[param0] > 0)
                --m_nDailyBattleBought[param0];
            else
                ++m_nDailyBattleUsed[param0];
        }
        const SDailyBattleData* data
            = CFormula::Inst().GetDailyBattleDataByType(static_cast<unsigned char>(param0));
        const SDailyBattleData::SLevelData* level
            = data != nullptr ? data->GetLevelData(m_nDailyBattleLevel[param0]) : nullptr;
        if (level != nullptr) {
            // An offset from the first enemy: EnemyMin 100 at progress 2 gives enemy 102. It must
            // be read before AdvanceDailyWave changes the progress.
            const unsigned int wave = m_nDailyBattleProgress[param0];
            fighters[SLOT_FIRST_ENEMY]
                = new CEnemyCharacter(static_cast<unsigned short>(level->EnemyMin + wave));
            AdvanceDailyWave(static_cast<unsigned char>(param0));
        }
        AddOwnFighters(fighters);
        break;
    }
    case BATTLE_TYPE_TOWER: {
        const STiankongtaBattleData* floor = CFormula::Inst().GetTiankongtaBattleData(
            static_cast<unsigned short>(m_nTiankongtaMaxLevel + 1));
        if (floor == nullptr || param0 >= TOWER_WAVES)
            break; // a battle without fighters
        AddOwnFighters(fighters);
        // ID 0 marks an empty place and positions are kept: IDs 7, 0, 9 fill slots 3 and 5 and
        // leave 4 null.
        for (unsigned char i = 0; i < CWorldScene::ENEMY_SLOTS; ++i) {
            const unsigned short id = floor->Battles[param0].Enemies[i];
            if (id != 0)
                fighters[SLOT_FIRST_ENEMY + i] = new CEnemyCharacter(id);
        }
        break;
    }
    case BATTLE_TYPE_ARENA:
        fighters[SLOT_PLAYER] = CreateCharacterForBattle(false, PAGE_OWN_ARENA);
        fighters[SLOT_FIRST_ENEMY] = m_pPvPTarget.GetPtr();
        m_pPvPBattleOpponent = m_pPvPOpponent;
        m_pPvPOpponent = nullptr;
        ++m_nOfflinePvPChallengeCount;
        break;
    case BATTLE_TYPE_NEW_PLAYER: {
        fighters[SLOT_PLAYER] = CreateCharacterForBattle(false, PAGE_BATTLE);
        const unsigned short enemy = CFormula::Inst().GetNewPlayerBattleEnemyID(param0);
        if (enemy != 0)
            fighters[SLOT_FIRST_ENEMY] = new CEnemyCharacter(enemy);
        break;
    }
    default:
        break;
    }
    for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot)
        ctx.m_pCharacters[slot] = fighters[slot];
    // Read after the fighters are made, so draws spent on them are already in the state, and
    // before DropBattle, so ending the old battle cannot change this seed.
    ctx.m_nSeed = SRand::Inst()->m_State;

    // The previous battle may still run; it is ended before it is let go.
    DropBattle();
    m_pBattle = new CBattle(ctx, static_cast<unsigned char>(m_eBattleType));
    // With a reference of its own, the battle outlives a drop of m_pBattle during BeginBattle, and
    // the winner can still be read.
    CReference<CBattle> battle = m_pBattle;
    battle->BeginBattle();

    // The outcome known when the battle was begun decides how a run goes on.
    const bool won = battle->GetWinCamp() == 0;
    switch (ctx.m_nType) {
    case BATTLE_TYPE_DAILY:
        if (param0 < DAILY_TYPES) {
            if (!won)
                m_nDailyBattleProgress[param0] = 0;
            // The progress was moved on before the battle, so 0 after a win means that no further
            // wave is left.
            m_nNextBattleType = m_nDailyBattleProgress[param0] != 0 ? BATTLE_TYPE_DAILY : BATTLE_TYPE_IDLE;
        } else {
            m_nNextBattleType = BATTLE_TYPE_IDLE;
        }
        break;
    case BATTLE_TYPE_TOWER: {
        // Winning wave 0 or 1 leads to wave 1 or 2; winning wave 2 or losing any wave goes back to
        // 0 and to idle battles.
        unsigned short wave = static_cast<unsigned short>(param0 + 1);
        if (wave >= TOWER_WAVES || !won)
            wave = 0;
        m_nNextBattleType = wave != 0 ? BATTLE_TYPE_TOWER : BATTLE_TYPE_IDLE;
        m_nBattleParams[0] = wave;
        break;
    }
    case BATTLE_TYPE_NEW_PLAYER:
        // The queued type stays, so the next start takes the next enemy, whether this one was
        // beaten or not.
        ++m_nBattleParams[0];
        break;
    default:
        m_nNextBattleType = BATTLE_TYPE_IDLE;
        break;
    }
}

bool CPlayer::StartOfflinePvP(CPlayer* opponent, bool useMaterial)
{
    if (opponent == nullptr)
        return false;
    if (useMaterial) {
        // A challenge paid with a material the player lacks is not started.
        if (ConsumeProp(PLAYER_INVENTORY_GOODS, CFormula::Inst().GetPvPMaterial(), 1, false) == 0)
            return false;
        // The start counts the challenge again, so a paid one leaves the count as it was.
        --m_nOfflinePvPChallengeCount;
    }
    m_nNextBattleType = BATTLE_TYPE_ARENA;
    m_pPvPOpponent = opponent;
    // Built now, so the battle meets the opponent as he stood at the challenge, not at the start.
    m_pPvPTarget = opponent->CreateCharacterForBattle(true, PAGE_ARENA_TARGET);
    return true;
}

bool CPlayer::StartDailyBattle(unsigned char type)
{
    if (type >= DAILY_TYPES)
        return false;
    if (m_nDailyBattleProgress[type] == 0) {
        const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(type);
        if (data == nullptr)
            return false;
        if (m_nDailyBattleUsed[type] >= data->GetVipBattleCount(m_nVIPLevel)
            && m_nDailyBattleBought[type] == 0) {
            if (ConsumeProp(PLAYER_INVENTORY_GOODS, data->Material, 1, false) == 0)
                return false;
            // StartBattle adds this use back: with 2 of 2 used, the count goes to 1 and then to 2
            // again, so one material pays for one run.
            --m_nDailyBattleUsed[type];
        }
    }
    m_nNextBattleType = BATTLE_TYPE_DAILY;
    m_nBattleParams[0] = type;
    return true;
}

bool CPlayer::StartTiankongtaBattle()
{
    // The run may already be at wave 1 or 2; going on from here would set it back to 0.
    if (m_nNextBattleType == BATTLE_TYPE_TOWER)
        return true;
    if (CFormula::Inst().GetTiankongtaBattleData(static_cast<unsigned short>(m_nTiankongtaMaxLevel + 1))
        == nullptr)
        return false;
    m_nBattleParams[0] = 0;
    m_nNextBattleType = BATTLE_TYPE_TOWER;
    return true;
}
