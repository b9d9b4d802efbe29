// The idle fight's messages: the day change, scenes, fast battles, boss challenges,
// the next-battle wait, battle starts and battle results.
#include "model/CPlayer.h"
#include "handlers/CPlayerMessageHandlers.h"

#include "CommonFile/CBufReader.h"
#include "CommonFile/SRand.h"
#include "app/CGame.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CPetCharacter.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CWorldScene.h"
#include "battle/EBattleType.h"
#include "data/BoundedText.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/LocalTime.h"
#include "model/CSeededDraws.h"
#include "model/ChatMarkup.h"
#include "protocol/MessageTail.h"
#include "protocol/SBattleCreateContext.h"
#include "protocol/SceneBattleMessages.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/CDailyBattlePanel.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/battle/CSceneChange.h"
#include "ui/battle/HeavenRoad.h"
#include "ui/social/COfflinePvPPanel.h"

namespace {

// Fighter entries name their fighter by these create types.
constexpr unsigned char CREATE_PLAYER = 1;
constexpr unsigned char CREATE_PET = 2;
constexpr unsigned char CREATE_PVP_TARGET = 4;

// The idle battle after a start comes no earlier than this.
constexpr uint64_t NEXT_BATTLE_AFTER_START = 45000;
constexpr size_t COUNTDOWN_BYTES = 127;
constexpr unsigned int FAST_BATTLE_MS = 7200000;

void LogLine(EChannel channel, const char* key)
{
    CGame::Inst()->Log(channel) << CDictionary::Inst().GetValueByKey(key) << '\n';
}

} // namespace

template <> void CPlayer::OnPackage(const CS2C_DateChange*)
{
    // The worship counts start again with no notice: nobody was worshipped.
    OnDateChange();
    if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
        arena->RefreshChallengeCount();
    if (CSceneChange* scenes = CSceneChange::Inst())
        scenes->RefreshBossChallengeCount();
}

template <> void CPlayer::OnPackage(const CS2C_EnterScene* msg)
{
    EnterScene(msg->m_nSceneID);
}

template <> void CPlayer::OnPackage(const CS2C_NextScene* msg)
{
    m_pNextWorldScene = CWorldScene::GetWorldSceneByID(msg->m_nSceneID);
}

template <> void CPlayer::OnPackage(const CS2C_FastBattle* msg)
{
    SBattleStat stat;
    {
        CSeededDraws seeded(msg->m_nSeed);
        ++m_nFastBattleCount;
        if (m_pWorldScene)
            m_pWorldScene->OnPlayerFastBattle(this, FAST_BATTLE_MS, stat);
    }
    if (COfflineBattleInfo* summary = COfflineBattleInfo::Inst())
        summary->ShowStat(stat);
}

template <> void CPlayer::OnPackage(const CS2C_StartBossChallenge* msg)
{
    CSeededDraws seeded(msg->m_nSeed);
    StartBossChallenge(msg->m_nSceneID);
    // A boss beaten before was swept rather than fought.
    if (msg->m_nSceneID < m_nMaxWorldSceneID && IsEnableBossChallengeSaodang()) {
        if (CSceneChange* scenes = CSceneChange::Inst())
            scenes->RefreshBossChallengeCount();
    }
}

template <> void CPlayer::OnPackage(const CS2C_BuyBossChallengeCount*)
{
    BuyBossChallenge();
    if (CSceneChange* scenes = CSceneChange::Inst())
        scenes->RefreshBossChallengeCount();
}

template <> void CPlayer::OnPackage(const CS2C_NextBattleInfo* msg)
{
    m_nNextBattleWait = msg->m_nWaitMs;
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("battle_countdown"));
    fmt << msg->m_nWaitMs / 1000;
    CGame::Inst()->Log(CHANNEL_BATTLE_LOG) << CutToBytes(fmt.GetBuf(), COUNTDOWN_BYTES) << '\n';
    // Static: the time is kept for the page even before it is built.
    CBattlePage::SetNextBattleTime(GetLocalTime() + msg->m_nWaitMs);
}

CCharacter* CPlayer::CreateBattleFighter(unsigned char createType, IBufReader& reader)
{
    switch (createType) {
    case CREATE_PLAYER:
        return CreateCharacterForBattle(false, 2);
    case CREATE_PET:
        if (CPetCharacter* pet = GetPetCharacter())
            return pet->Clone();
        return nullptr;
    case CREATE_PVP_TARGET:
        return m_pPvPTarget;
    default:
        return CCharacter::CreateCharacterFromBuf(createType, reader);
    }
}

template <> void CPlayer::OnPackage(const CS2C_StartBattle* msg)
{
    SBattleCreateContext ctx;
    ctx.m_nType = msg->m_nBattleType;
    for (int i = 0; i < 4; ++i)
        ctx.m_nParam[i] = msg->m_nParam[i];
    ctx.m_nSeed = msg->m_nSeed;

    // The holders keep each fighter until the battle has its own references; the arena
    // target is read here, before it is let go below.
    CReference<CCharacter> fighters[CBattle::SLOT_COUNT];
    CBufReader tail = GetMessageTail(*msg);
    for (unsigned int i = 0; i < msg->m_nFighterCount && tail.GetBytesLeft() > 0; ++i) {
        const unsigned char createType = tail.Read<unsigned char>();
        const unsigned char slot = tail.Read<unsigned char>();
        CReference<CCharacter> fighter(CreateBattleFighter(createType, tail));
        if (slot < CBattle::SLOT_COUNT)
            fighters[slot] = fighter;
    }
    for (unsigned char slot = 0; slot < CBattle::SLOT_COUNT; ++slot)
        ctx.m_pCharacters[slot] = fighters[slot];
    ctx.m_pWorldScene = m_pWorldScene;

    LogLine(CHANNEL_BATTLE_LOG, "battle_find_enemy");
    const CDictionary& dict = CDictionary::Inst();
    for (unsigned char slot = 3; slot < CBattle::SLOT_COUNT; ++slot) {
        if (fighters[slot])
            CGame::Inst()->Log(CHANNEL_BATTLE_LOG)
                << dict.GetValueByKey("battle_enemy") << dict.GetValueByKey("battle_enemy_color")
                << EscapeMarkupText(fighters[slot]->GetName()) << '\n';
    }

    if (ctx.m_nType == BATTLE_TYPE_ARENA) {
        ++m_nOfflinePvPChallengeCount;
        if (COfflinePvPPanel* arena = COfflinePvPPanel::Inst())
            arena->RefreshChallengeCount();
    } else if (ctx.m_nType == BATTLE_TYPE_BOSS) {
        ++m_nBossChallengeCount;
        if (CSceneChange* scenes = CSceneChange::Inst())
            scenes->RefreshBossChallengeCount();
        ctx.m_pWorldScene = CWorldScene::GetWorldSceneByID(ctx.m_nParam[0]);
    } else if (ctx.m_nType == BATTLE_TYPE_DAILY && ctx.m_nParam[0] < DAILY_TYPES) {
        const unsigned short t = ctx.m_nParam[0];
        if (m_nDailyBattleProgress[t] == 0) {
            m_nDailyBattleLevel[t] = m_nLevel;
            if (m_nDailyBattleBought[t] > 0)
                --m_nDailyBattleBought[t];
            else
                ++m_nDailyBattleUsed[t];
            if (CDailyBattlePanel* daily = CDailyBattlePanel::Inst())
                daily->RefreshChallengeCount(static_cast<unsigned char>(t));
        }
    }

    CReference<CBattle> battle(new CBattle(ctx, 0));
    // A battle whose result never came is ended before it goes, without a winner and so
    // without rewards: its result will not come now, and computing the rest of it would
    // make a flood of starts cost whole battles nobody sees.
    CReference<CBattle> replaced = m_pBattle;
    m_pBattle = nullptr;
    if (replaced)
        replaced->Discard();
    m_pBattle = battle;
    m_pPvPTarget = nullptr;
    battle->BeginBattle();
    CBattlePage::SetNextBattleTime(GetLocalTime() + NEXT_BATTLE_AFTER_START);
}

template <> void CPlayer::OnPackage(const CS2C_BattleResult* msg)
{
    const bool victory = msg->m_nVictory != 0;
    LogLine(CHANNEL_BATTLE_LOG, victory ? "battle_victory" : "battle_defeat");
    // Held here: the result lets the player's own reference go.
    CReference<CBattle> battle = m_pBattle;
    if (!battle)
        return;
    const unsigned char type = battle->GetType();
    const unsigned short param0 = battle->GetParam16(0);
    CBufReader result = GetMessageTail(*msg);
    OnBattleResult(battle, victory, &result);
    if (CBattlePage* page = CBattlePage::Inst())
        page->OnBattleEnd(victory);
    if (victory && type == BATTLE_TYPE_BOSS) {
        if (CSceneChange* scenes = CSceneChange::Inst())
            scenes->Refresh();
    } else if (victory && type == BATTLE_TYPE_TOWER) {
        if (HeavenRoad* tower = HeavenRoad::Inst())
            tower->RefreshLevel();
    }
    if (type == BATTLE_TYPE_NEW_PLAYER
        && CFormula::Inst().GetNewPlayerBattleEnemyID(static_cast<unsigned short>(param0 + 1)) == 0)
        Send(CC2S_EndNewPlayerBattle());
}
