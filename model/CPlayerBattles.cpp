// The player's side of battles: scenes, results, the arena history and the
// purchases and checks of battle counts.
#include "model/CPlayer.h"

#include "CommonFile/IBufReader.h"
#include "battle/CBattle.h"
#include "battle/CWorldScene.h"
#include "battle/EBattleType.h"
#include "data/BoundedText.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "data/LocalTime.h"
#include "data/SDailyBattleData.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplate.h"
#include "model/CSeededDraws.h"
#include "model/CSocial.h"
#include "model/IGameHost.h"
#include "model/Notice.h"
#include "protocol/FixedText.h"
#include "engine/EveryFrame.h"

#include <algorithm>

namespace {

constexpr uint8_t ARENA_DROP = 4;
// Waves count from 0, so this must stay one below TOWER_WAVES, by which StartBattle ends a floor.
constexpr unsigned short TOWER_LAST_WAVE = 2;
// From this many challenges of a day on, each one costs a boss material.
constexpr uint16_t FREE_BOSS_CHALLENGES = 10;
constexpr size_t CONSUMED_LINE_BYTES = 255;

// The other player of a fight, as this player's history shows it.
SOfflinePvPRecord ArenaRecord(const CPlayer& other, bool challenger, bool won)
{
    SOfflinePvPRecord r {};
    r.m_nPlayerID = other.GetPlayerID();
    SetFixedText(r.m_szName, other.GetPlayerName());
    r.m_nWorkID = other.GetWorkID();
    r.m_nLevel = other.GetLevel();
    r.m_nTime = GetLocalTime();
    // Both flags speak of the player whose history gets the record, not of the one named in it.
    r.m_nChallenger = challenger ? 1 : 0;
    r.m_nWin = won ? 1 : 0;
    return r;
}

} // namespace

void CPlayer::WriteConsumedProp(unsigned short templateID)
{
    const CPropTemplate* material = CPropTemplate::GetTemplateByID(templateID);
    CInfoFormatter fmt(CDictionary::Inst().GetValueByKey("consumed_prop"));
    fmt << (material ? material->GetPropNameWithQualityColor() : std::string());
    IGameHost::Get().Log(CHANNEL_NOTICE) << CutToBytes(fmt.GetBuf(), CONSUMED_LINE_BYTES) << '\n';
}

QV_EVERY_FRAME CBattle* CPlayer::GetBattle() const
{
    return m_pBattle;
}

// Does nothing without a battle, so a nested call made while the battle is ending does not end it
// a second time.
void CPlayer::DropBattle()
{
    // Taken out first: ending the battle may reach code that looks at the player's.
    CReference<CBattle> battle = m_pBattle;
    m_pBattle = nullptr;
    if (battle)
        battle->ForceEndBattle();
}

void CPlayer::EnterScene(unsigned short id)
{
    // A scene not yet opened is ignored without a message; an opened ID with no scene stops at the
    // overload's null check.
    if (id <= m_nMaxWorldSceneID)
        EnterScene(CWorldScene::GetWorldSceneByID(id));
}

void CPlayer::EnterScene(CWorldScene* scene)
{
    if (scene == nullptr)
        return;
    m_pWorldScene = scene;
    // Clears the planned move, or the next result would enter that scene again.
    m_pNextWorldScene = nullptr;
    Trigger(PLAYER_EVENT_ENTER_SCENE, this);
    if (m_eBattleType == PLAYER_BATTLE_TYPE_PLAYING)
        CheckStartBattle();
}

void CPlayer::OnBattleResult(CBattle* battle, bool win, IBufReader* reader)
{
    if (battle == nullptr)
        return;
    const unsigned char type = battle->GetType();
    if (type == BATTLE_TYPE_ARENA) {
        // Only the server records the opponent of the running battle.
        CPlayer* opponent = m_pPvPBattleOpponent;
        if (opponent == nullptr)
            return;
        // Cleared before the results are handed out, so a second report of this battle stops at
        // the check above and pays nothing.
        m_pPvPBattleOpponent = nullptr;
        // Each player gets a record of the other, with the outcome from his own side. Only this
        // one is marked as challenger, so the reward goes to this player alone.
        OnOfflinePvPResult(ArenaRecord(*opponent, true, win));
        opponent->OnOfflinePvPResult(ArenaRecord(*this, false, !win));
        return;
    }
    if (type <= BATTLE_TYPE_NEW_PLAYER)
        OnAutoBattleResult(battle, win, reader);
}

// The type must be below DAILY_TYPES, which both callers check. With EnemyMin 100 and EnemyMax 102
// the progress goes 0, 1, 2 and then back to 0, since 103 is past the last enemy.
void CPlayer::AdvanceDailyWave(unsigned char type)
{
    const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(type);
    const SDailyBattleData::SLevelData* level
        = data != nullptr ? data->GetLevelData(m_nDailyBattleLevel[type]) : nullptr;
    uint16_t& wave = m_nDailyBattleProgress[type];
    ++wave;
    // Without its level row the run cannot go on.
    if (level == nullptr || static_cast<unsigned int>(level->EnemyMin) + wave > level->EnemyMax)
        wave = 0;
}

// With a reader, the seed and the time come from the message and no next battle is asked for.
// Without one, the time is the battle's own, the drop uses the generator as it stands, and the
// next battle or scene may follow at once.
void CPlayer::OnAutoBattleResult(CBattle* battle, bool win, IBufReader* reader)
{
    if (battle == nullptr)
        return;
    // Held to the end: letting go of the player's battle below must not free it.
    CReference<CBattle> hold(battle);
    const unsigned char type = battle->GetType();
    const unsigned short param0 = battle->GetParam16(0);

    if (type == BATTLE_TYPE_IDLE) {
        ++m_BattleStat.m_nBattleCount;
        if (win)
            ++m_BattleStat.m_nWinCount;
    }
    if (type == BATTLE_TYPE_BOSS && win && battle->GetWorldScene() != nullptr) {
        // Only a first victory over this boss opens the way on.
        const unsigned int next = battle->GetWorldScene()->GetID() + 1u;
        // The sum is wider than 16 bits, so scene 65535 gives 65536 and is refused instead of
        // wrapping to 0. With scene 5 the highest open, beating its boss opens 6, while beating
        // the boss of 3 changes nothing.
        if (next <= 0xffff && next > m_nMaxWorldSceneID) {
            m_nMaxWorldSceneID = static_cast<uint16_t>(next);
            CWorldScene* scene = CWorldScene::GetWorldSceneByID(static_cast<unsigned short>(next));
            // The move is planned only if the player is in the scene whose boss fell; otherwise
            // the new scene is opened but not entered.
            if (scene != nullptr && m_pWorldScene != nullptr && m_pWorldScene->GetID() + 1u == next)
                m_pNextWorldScene = scene;
        }
    }
    if (type == BATTLE_TYPE_TOWER && win && param0 == TOWER_LAST_WAVE) {
        // Before the result's seed: a reward that rolls draws from the generator as it is.
        CPropOperationScope mode(*this);
        // Raised first, as the notice and the rewards go by the floor just passed: from 4 it
        // becomes 5, and floor 5 pays.
        ++m_nTiankongtaMaxLevel;
        CInfoFormatter text(CDictionary::Inst().GetValueByKey("tiankongta_level_passed"));
        text << m_nTiankongtaMaxLevel;
        IGameHost::Get().Log(CHANNEL_NOTICE) << text.GetBuf() << '\n';
        std::vector<CReference<CProp>> rewards;
        AddFloorRewards(m_nTiankongtaMaxLevel, rewards);
        PickUpAll(rewards);
    }

    if (reader != nullptr) {
        // Done on this route only: without a reader StartBattle has already moved the wave on, and
        // a second step would skip an enemy.
        if (type == BATTLE_TYPE_DAILY && param0 < DAILY_TYPES) {
            if (win)
                AdvanceDailyWave(static_cast<unsigned char>(param0));
            else
                m_nDailyBattleProgress[param0] = 0;
        }
        battle->ForceEndBattle();
        // The message holds the seed before the time. The seed is applied after the battle has
        // ended and before Drop, so the drop happens while this object lives.
        CSeededDraws seeded(reader->Read<uint32_t>());
        m_nLastBattleTime = reader->Read<uint32_t>();
        if (win)
            battle->Drop(this);
        DropBattle();
    } else {
        // Ended first, so its time is the whole battle's.
        battle->ForceEndBattle();
        m_nLastBattleTime = m_nNextBattleWait + battle->GetBattleTime();
        if (win)
            battle->Drop(this);
        DropBattle();
        // At most one of these is taken. EnterScene may ask for a battle itself, so asking here as
        // well would do it twice.
        if (type == BATTLE_TYPE_NEW_PLAYER
            && CFormula::Inst().GetNewPlayerBattleEnemyID(static_cast<unsigned short>(param0 + 1)) != 0)
            CheckStartBattle();
        else if (m_pNextWorldScene != nullptr)
            EnterScene(m_pNextWorldScene);
        else if (type == BATTLE_TYPE_IDLE)
            CheckStartBattle();
    }

    if (type == BATTLE_TYPE_IDLE)
        m_BattleStat.m_nTime += m_nLastBattleTime;
    // Sent last, so listeners find the statistics and the time updated; without a reader the next
    // battle may already have been asked for.
    Trigger(PLAYER_EVENT_BATTLE_RESULT, this);
}

void CPlayer::OnOfflinePvPResult(const SOfflinePvPRecord& record)
{
    // Shifts the history by one place, and the oldest record falls out. The target overlaps the
    // source towards the end, hence the copy from the back.
    std::copy_backward(
        m_OfflinePvPRecords, m_OfflinePvPRecords + PVP_RECORDS - 1, m_OfflinePvPRecords + PVP_RECORDS);
    m_OfflinePvPRecords[0] = record;
    if (record.m_nChallenger != 1)
        return;
    if (record.m_nWin != 0) {
        bool vengeance = false;
        if (m_pSocial)
            for (const auto& entry : m_pSocial->GetVengeanceList())
                vengeance = vengeance || entry.m_nPlayerID == record.m_nPlayerID;
        int f = m_FullServiceChargeBuff.m_nPvPRatio;
        BeginSceneDrop(ARENA_DROP);
        {
            CPropOperationScope mode(*this);
            ModifyWinNumber(1);
            // At ratio 2 a plain win gives 2000 money and 20 of each other kind; a win over
            // someone on the vengeance list gives 3000 and 30.
            ModifyMoney(f * (vengeance ? 1500 : 1000));
            int other = f * (vengeance ? 15 : 10);
            ModifyDiamond(other);
            ModifyMilitary(other);
            ModifyReputation(other);
        }
        EndSceneDrop();
    }
    // Only the challenger gets here, won or lost. The defender has returned above, so his own
    // battle goes on.
    DropBattle();
}

bool CPlayer::StartBossChallenge(unsigned short sceneID)
{
    CWorldScene* scene = CWorldScene::GetWorldSceneByID(sceneID);
    if (sceneID > m_nMaxWorldSceneID || scene == nullptr)
        return false;
    if (m_nBossChallengeCount >= FREE_BOSS_CHALLENGES) {
        CPropTemplate* material = CPropTemplate::GetTemplateByID(CFormula::Inst().GetBossChallengeMaterial());
        if (material == nullptr)
            return false;
        {
            CPropOperationScope mode(*this);
            if (ConsumeProp(PLAYER_INVENTORY_GOODS, material->GetID(), 1, false) == 0)
                return false;
        }
        // Offsets the count added when the challenge is carried out: 10 becomes 9 and then 10
        // again, so the next one costs a material too.
        --m_nBossChallengeCount;
        WriteConsumedProp(material->GetID());
    }
    // Below the highest open scene the boss has already been beaten. The count is raised here
    // because StartBattle counts only the challenges that are fought.
    if (sceneID < m_nMaxWorldSceneID && IsEnableBossChallengeSaodang()) {
        ++m_nBossChallengeCount;
        scene->OnBossChallengeFastBattle(this);
    }
    return true;
}

bool CPlayer::CheckBuyBossChallenge() const
{
    if (m_nBossChallengeCount == 0) {
        WriteNotice("challenge_count_full");
        return false;
    }
    const SVip* vip = CFormula::Inst().GetVipkData(m_nVIPLevel);
    if (m_nBossChallengeBuyCount >= (vip != nullptr ? vip->BossChallengePurchases : 0)) {
        WriteNotice("not_enough_buy_count");
        return false;
    }
    // The limit must match the 50 that BuyBossChallenge takes.
    if (m_nDiamond <= 49) {
        WriteNotice("general_info_lack_dimond");
        return false;
    }
    return true;
}

void CPlayer::BuyBossChallenge()
{
    if (!CheckBuyBossChallenge())
        return;
    CPropOperationScope mode(*this);
    ModifyDiamond(-50);
    // The count is of challenges made, so a purchase lowers it: from 10 to 9, and the next one
    // needs no material.
    --m_nBossChallengeCount;
    ++m_nBossChallengeBuyCount;
}

bool CPlayer::BuyPvPChallengCount()
{
    if (m_nOfflinePvPChallengeCount == 0 || m_nDiamond <= 29)
        return false;
    ModifyDiamond(-30);
    --m_nOfflinePvPChallengeCount;
    return true;
}

bool CPlayer::BuyDailyBattleCount()
{
    if (m_nDiamond <= 29)
        return false;
    ModifyDiamond(-30);
    // One payment adds an attempt to each daily type.
    for (auto& bought : m_nDailyBattleBought)
        ++bought;
    return true;
}

unsigned short CPlayer::GetMaxDailyBattleCount(unsigned char type) const
{
    const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(type);
    return data != nullptr ? data->GetVipBattleCount(m_nVIPLevel) : 0;
}

uint16_t CPlayer::GetCurDailyBattleCount(unsigned char type) const
{
    const SDailyBattleData* data = CFormula::Inst().GetDailyBattleDataByType(type);
    if (data == nullptr || type >= DAILY_TYPES)
        return 0;
    // An allowance of 2 with 1 bought and 2 used leaves 1.
    return static_cast<uint16_t>(
        data->GetVipBattleCount(m_nVIPLevel) + m_nDailyBattleBought[type] - m_nDailyBattleUsed[type]);
}

void CPlayer::StartTiankongtaFastBattle()
{
    if (m_nTiankongtaSaodangCount >= GetTiankongtaMaxSaodangCount() || m_nTiankongtaMaxLevel == 0)
        return;
    ++m_nTiankongtaSaodangCount;
    CPropOperationScope mode(*this);
    std::vector<CReference<CProp>> rewards;
    // The counter is wider than the 16-bit floor number, so the loop also ends at floor 65535. A
    // missing row stops it, but the rewards gathered so far are still given.
    for (unsigned int floor = 1; floor <= m_nTiankongtaMaxLevel; ++floor)
        if (!AddFloorRewards(static_cast<uint16_t>(floor), rewards))
            break;
    PickUpAll(rewards);
}

// Appends to the list and keeps what it holds. False means only that the floor has no row; true
// may still have added nothing.
bool CPlayer::AddFloorRewards(uint16_t floor, std::vector<CReference<CProp>>& out) const
{
    const STiankongtaBattleData* data = CFormula::Inst().GetTiankongtaBattleData(floor);
    if (data == nullptr)
        return false;
    for (int i = 0; i < 3; ++i) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(data->RewardItem[i]);
        // An item without a template is skipped. The count is capped to fit 16 bits: 70000 becomes
        // 65535, where a bare cast would leave 4464.
        if (t != nullptr)
            t->CreateProps(
                static_cast<unsigned short>(std::min<uint32_t>(data->RewardCount[i], 0xffff)), out);
    }
    return true;
}

void CPlayer::PickUpAll(std::vector<CReference<CProp>>& props)
{
    for (auto& prop : props)
        PickUpProp(prop, false);
}
