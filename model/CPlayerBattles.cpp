// The player's side of battles: scenes, results, the arena history and the
// purchases and checks of battle counts.
#include "model/CPlayer.h"

#include "app/CGame.h"
#include "battle/CBattle.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "data/CInfoFormatter.h"
#include "model/CPropOperationScope.h"
#include "model/CPropTemplate.h"
#include "model/CSocial.h"

#include <algorithm>

namespace {

constexpr uint8_t ARENA_DROP = 4;

void Notice(const char* key)
{
    CGame::Inst()->Log(CHANNEL_NOTICE) << CDictionary::Inst().GetValueByKey(key) << '\n';
}

} // namespace

void CPlayer::OnOfflinePvPResult(const SOfflinePvPRecord& record)
{
    std::copy_backward(m_OfflinePvPRecords, m_OfflinePvPRecords + PVP_RECORDS - 1, m_OfflinePvPRecords + PVP_RECORDS);
    m_OfflinePvPRecords[0] = record;
    if (record.m_nChallenger != 1)
        return;
    if (record.m_nWin != 0)
    {
        bool vengeance = false;
        if (m_pSocial)
            for (const auto& entry : m_pSocial->GetVengeanceList())
                vengeance = vengeance || entry.m_nPlayerID == record.m_nPlayerID;
        int f = m_FullServiceChargeBuff.m_nPvPRatio;
        BeginSceneDrop(ARENA_DROP);
        {
            CPropOperationScope mode(*this);
            ModifyWinNumber(1);
            ModifyMoney(f * (vengeance ? 1500 : 1000));
            int other = f * (vengeance ? 15 : 10);
            ModifyDiamond(other);
            ModifyMilitary(other);
            ModifyReputation(other);
        }
        EndSceneDrop();
    }
    m_pBattle = nullptr;
}

bool CPlayer::CheckBuyBossChallenge() const
{
    if (m_nBossChallengeCount == 0)
    {
        Notice("challenge_count_full");
        return false;
    }
    const SVip* vip = CFormula::Inst().GetVipkData(m_nVIPLevel);
    if (m_nBossChallengeBuyCount >= (vip != nullptr ? vip->BossChallengePurchases : 0))
    {
        Notice("not_enough_buy_count");
        return false;
    }
    if (m_nDiamond <= 49)
    {
        Notice("general_info_lack_dimond");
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
    return static_cast<uint16_t>(data->GetVipBattleCount(m_nVIPLevel) + m_nDailyBattleBought[type] - m_nDailyBattleUsed[type]);
}

void CPlayer::StartTiankongtaFastBattle()
{
    if (m_nTiankongtaSaodangCount >= GetTiankongtaMaxSaodangCount() || m_nTiankongtaMaxLevel == 0)
        return;
    ++m_nTiankongtaSaodangCount;
    CPropOperationScope mode(*this);
    std::vector<CReference<CProp>> rewards;
    for (unsigned int floor = 1; floor <= m_nTiankongtaMaxLevel; ++floor)
        if (!AddFloorRewards(static_cast<uint16_t>(floor), rewards))
            break;
    PickUpAll(rewards);
}

bool CPlayer::AddFloorRewards(uint16_t floor, std::vector<CReference<CProp>>& out) const
{
    const STiankongtaBattleData* data = CFormula::Inst().GetTiankongtaBattleData(floor);
    if (data == nullptr)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(data->RewardItem[i]);
        if (t != nullptr)
            t->CreateProps(static_cast<unsigned short>(std::min<uint32_t>(data->RewardCount[i], 0xffff)), out);
    }
    return true;
}

void CPlayer::PickUpAll(std::vector<CReference<CProp>>& props)
{
    for (auto& prop : props)
        PickUpProp(prop, false);
}
