// The session's answers to the battle screens: scene changes, boss challenges and
// sweeps, bought challenges, the sky tower and the daily dungeons. Each request is
// checked on the server's copy of the character; the answer is applied to that copy
// through the model's own handler before the battle it asks for is queued.
#include "testserver/CGameSession.h"

#include "battle/CWorldScene.h"
#include "battle/EBattleType.h"
#include "data/CFormula.h"
#include "data/SDailyBattleData.h"
#include "data/SVip.h"
#include "model/CPlayer.h"
#include "protocol/ArenaMessages.h"
#include "protocol/SceneBattleMessages.h"

#include <string>

// The battle screens' requests: moving to a scene, a boss fight after the running
// battle (or at once a VIP's sweep of a boss beaten before), a boss challenge
// bought, the sky tower's next floor wave by wave and its sweep, a daily dungeon's
// run and its attempts bought. Decided on this server's copy of the character, to
// which each answer is applied by the client's own handler.
void CGameSession::Answer(const CC2S_EnterScene& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const unsigned short id = request.m_nSceneID;
    if (id == 0 || id > player->GetMaxWorldSceneID() || !CWorldScene::GetWorldSceneByID(id)) {
        m_pServer->Say("scene " + std::to_string(id) + " refused: not reached");
        return;
    }
    auto enter = Zeroed<CS2C_EnterScene>();
    enter.m_nSceneID = id;
    SendAndApply(enter);
    m_pServer->Say("scene " + std::to_string(id) + " for " + player->GetPlayerName());
}

void CGameSession::Answer(const CC2S_StartBossChallenge& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const unsigned short id = request.m_nSceneID;
    const std::string what = "boss challenge of scene " + std::to_string(id);
    if (id == 0 || id > player->GetMaxWorldSceneID() || !CWorldScene::GetWorldSceneByID(id)) {
        m_pServer->Say(what + " refused: scene not reached");
        return;
    }
    if (player->GetBossChallengeCount() >= CLoopbackGameServer::DAILY_BOSS_CHALLENGES) {
        m_pServer->Say(what + " refused: no challenge left today");
        return;
    }
    // A boss beaten before is swept by a VIP: its rewards at once, from a seed.
    if (id < player->GetMaxWorldSceneID() && player->IsEnableBossChallengeSaodang()) {
        auto sweep = Zeroed<CS2C_StartBossChallenge>();
        sweep.m_nSeed = m_pServer->NextSeed();
        sweep.m_nSceneID = id;
        SendAndApply(sweep);
        m_pServer->Say(what + " swept: seed " + std::to_string(sweep.m_nSeed) + ", challenges used "
            + std::to_string(player->GetBossChallengeCount()));
        return;
    }
    m_pServer->Say(what + " accepted");
    Queue(BATTLE_TYPE_BOSS, id);
}

void CGameSession::Answer(const CC2S_BuyBossChallengeCount&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const bool ok = player->CheckBuyBossChallenge();
    DropModelLines();
    if (!ok) {
        m_pServer->Say("boss challenge purchase refused");
        return;
    }
    SendAndApply(Zeroed<CS2C_BuyBossChallengeCount>());
    m_pServer->Say(
        "boss challenge bought: challenges used " + std::to_string(player->GetBossChallengeCount()));
}

void CGameSession::Answer(const CC2S_StartTiankongtaBattle&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const unsigned int floor = player->GetTiankongtaMaxLevel() + 1u;
    if (floor > 0xffff || !CFormula::Inst().GetTiankongtaBattleData(static_cast<unsigned short>(floor))) {
        m_pServer->Say("sky tower floor " + std::to_string(floor) + " refused: no such floor");
        return;
    }
    SendAndApply(Zeroed<CS2C_StartTiankongtaBattle>());
    m_pServer->Say("sky tower floor " + std::to_string(floor) + " accepted");
    Queue(BATTLE_TYPE_TOWER, 0);
}

void CGameSession::Answer(const CC2S_StartTiankongtaSaodang&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    if (player->GetTiankongtaMaxLevel() == 0
        || player->GetTiankongtaSaodangCount() >= CPlayer::GetTiankongtaMaxSaodangCount()) {
        m_pServer->Say("sky tower sweep refused");
        return;
    }
    SendAndApply(Zeroed<CS2C_StartTiankongtaSaodang>());
    m_pServer->Say("sky tower swept: floors 1 to " + std::to_string(player->GetTiankongtaMaxLevel()));
}

void CGameSession::Answer(const CC2S_StartDailyBattle& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const unsigned char kind = request.m_nKind;
    const std::string what = "daily dungeon " + std::to_string(kind);
    const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(kind);
    if (!data || kind >= CPlayer::DAILY_TYPES) {
        m_pServer->Say(what + " refused: no such dungeon");
        return;
    }
    // A run under way goes on; a new one takes an attempt.
    if (player->GetDailyBattleProgress(kind) == 0 && player->GetCurDailyBattleCount(kind) == 0) {
        m_pServer->Say(what + " refused: no attempt left today");
        return;
    }
    auto answer = Zeroed<CS2C_StartDailyBattle>();
    answer.m_nKind = kind;
    SendAndApply(answer);
    m_pServer->Say(what + " accepted: " + data->Name);
    Queue(BATTLE_TYPE_DAILY, kind);
}

void CGameSession::Answer(const CC2S_BuyDailyBattleCount&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    if (player->GetDiamond() < CLoopbackGameServer::DAILY_ATTEMPT_DIAMONDS) {
        m_pServer->Say(
            "daily attempts purchase refused: " + std::to_string(player->GetDiamond()) + " diamonds");
        return;
    }
    SendAndApply(Zeroed<CS2C_BuyDailyBattleCount>());
    m_pServer->Say("daily attempts bought");
}

// A fast battle (two hours of the scene rolled from a fresh seed), the sky tower's
// ranking, and the new-player battles a new character fights before its idle
// battles: begun by the server (or when the battle page asks), the next after each,
// the first scene when the client says they are over.
void CGameSession::Answer(const CC2S_FastBattle&)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const SVip* vip = CFormula::Inst().GetVipkData(player->GetVIPLevel());
    // The answer's fast battle rolls two hours of the current scene on both sides, at the
    // pace of the battles fought so far, and takes its diamonds there.
    std::string refusal;
    if (!player->GetWorldScene())
        refusal = "no scene";
    else if (player->GetDiamond() < static_cast<uint32_t>(CWorldScene::FAST_BATTLE_COST))
        refusal = std::to_string(player->GetDiamond()) + " diamonds";
    else if (player->GetBattleStat().m_nTime == 0)
        refusal = "no battle fought yet";
    else if (!vip || player->GetFastBattleCount() >= vip->FastBattles)
        refusal = "no fast battle left today";
    if (!refusal.empty()) {
        m_pServer->Say("fast battle refused: " + refusal);
        Refuse(CC2S_FastBattle::GetTypeID());
        return;
    }
    const uint32_t diamonds = player->GetDiamond();
    const uint32_t money = player->GetMoney();
    auto answer = Zeroed<CS2C_FastBattle>();
    answer.m_nSeed = m_pServer->NextSeed();
    SendAndApply(answer);
    m_pServer->Say("fast battle in scene " + std::to_string(player->GetWorldScene()->GetID()) + ", seed "
        + std::to_string(answer.m_nSeed) + ": diamonds -" + std::to_string(diamonds - player->GetDiamond())
        + ", money +" + std::to_string(player->GetMoney() - money) + ", level "
        + std::to_string(player->GetLevel()) + ", fast battles today "
        + std::to_string(player->GetFastBattleCount()));
}

void CGameSession::StartNewPlayerBattles(bool now)
{
    if (CFormula::Inst().GetNewPlayerBattleEnemyID(0) == 0) {
        m_pAccount->NewPlayerBattlesDone = true;
        m_pServer->Say("no new-player battles");
        return;
    }
    m_bNewPlayerBattles = true;
    m_pServer->Say("new-player battles " + std::string(now ? "begin" : "next") + " for " + m_pAccount->Character.Name);
    if (now) {
        Queue(BATTLE_TYPE_NEW_PLAYER, 0);
        return;
    }
    m_Next.Type = BATTLE_TYPE_NEW_PLAYER;
    m_Next.Param = 0;
}

void CGameSession::Answer(const CC2S_StartNewPlayerBattle&)
{
    // The battle page asks whenever it shows a character without a scene.
    if (!m_pAccount || !m_pAccount->Player || m_pAccount->NewPlayerBattlesDone || m_bNewPlayerBattles) {
        m_pServer->Say("new-player battles refused: played or under way");
        return;
    }
    StartNewPlayerBattles(true);
}

void CGameSession::Answer(const CC2S_EndNewPlayerBattle&)
{
    if (!m_pAccount || !m_pAccount->Player || !m_bNewPlayerBattles || m_pBattle
        || m_Next.Type == BATTLE_TYPE_NEW_PLAYER) {
        m_pServer->Say("end of the new-player battles refused");
        return;
    }
    m_bNewPlayerBattles = false;
    m_pAccount->NewPlayerBattlesDone = true;
    auto enter = Zeroed<CS2C_EnterScene>();
    enter.m_nSceneID = CLoopbackGameServer::FIRST_SCENE;
    SendAndApply(enter);
    m_nNextBattle = m_pServer->Now() + CLoopbackGameServer::BATTLE_INTERVAL_MS;
    m_pServer->Say("new-player battles over: scene " + std::to_string(enter.m_nSceneID) + " for "
        + m_pAccount->Character.Name);
}
