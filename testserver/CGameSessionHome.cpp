// The session's answers to the home screens: prayer draws, promotions of the three
// title tracks and the first-visit flags.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SAchievement.h"
#include "data/SVip.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateDropGroup.h"
#include "model/PlayerOnceProperty.h"
#include "protocol/CPackageCopy.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/FixedText.h"
#include "protocol/ItemMessages.h"
#include "protocol/OptionMessages.h"
#include "testserver/ServerMessage.h"
#include "ui/home/CPray.h"

#include <algorithm>

namespace {

constexpr int TEN = CPray::TEN;

std::string PrizeText(const CProp& prize)
{
    return prize.GetPropName() + " x" + std::to_string(prize.GetStackCount());
}

unsigned char AnswerCount(const CProp& prize)
{
    return static_cast<unsigned char>(std::min<unsigned int>(prize.GetStackCount(), 255));
}

bool AchievementReached(unsigned short tier, uint32_t amount, std::string& name)
{
    const SAchievement* row = CFormula::Inst().GetAchievementData(tier);
    if (!row || row->PointsRequired > amount)
        return false;
    name = row->Name;
    return true;
}

bool MilitaryReached(unsigned short tier, uint32_t amount, std::string& name)
{
    const SMilitaryRank* row = CFormula::Inst().GetMilitaryRankData(tier);
    if (!row || row->PointsRequired > amount)
        return false;
    name = row->Name;
    return true;
}

bool VipReached(unsigned short tier, uint32_t amount, std::string& name)
{
    const SVip* row = CFormula::Inst().GetVipkData(tier);
    if (!row || row->ExpRequired > amount)
        return false;
    name = row->Name;
    return true;
}

} // namespace

void CGameSession::SendBytes(const std::string& bytes)
{
    Send(bytes.data(), static_cast<int>(bytes.size()));
}

void CGameSession::SendStartingCounters()
{
    auto diamonds = Zeroed<CS2C_ModifyDiamond>();
    diamonds.m_nDelta = static_cast<int>(m_pCharacter->Diamonds);
    SendBytes(ServerMessage(diamonds));
    auto achievement = Zeroed<CS2C_ModifyAchievement>();
    achievement.m_nDelta = static_cast<int>(m_pCharacter->Achievement);
    SendBytes(ServerMessage(achievement));
    m_pServer->Say("gave " + m_pCharacter->Name + " " + std::to_string(m_pCharacter->Diamonds) + " diamonds and "
        + std::to_string(m_pCharacter->Achievement) + " achievement points");
}

bool CGameSession::DrawPrizes(int draws, std::vector<CReference<CProp>>& prizes)
{
    auto* group = dynamic_cast<CPropTemplateDropGroup*>(
        CPropTemplate::GetTemplateByID(CFormula::Inst().GetPrayNormalID()));
    if (!group)
        return false;
    // The prizes come from the shared generator, from a fresh seed of this server's.
    const uint32_t seed = m_pServer->NextSeed();
    const SRand saved = *SRand::Inst();
    SRand::Inst()->m_State = seed;
    for (int i = 0; i < draws; ++i) {
        std::vector<CReference<CProp>> one;
        group->GetDropGroup().Drop(one, static_cast<const CPlayer*>(nullptr), 0);
        if (!one.empty())
            prizes.push_back(one.front());
    }
    *SRand::Inst() = saved;
    m_pServer->Say("prayer seed " + std::to_string(seed));
    return static_cast<int>(prizes.size()) == draws;
}

void CGameSession::SendPrizes(const std::vector<CReference<CProp>>& prizes)
{
    std::string names;
    for (const CReference<CProp>& prize : prizes) {
        CBufFile record;
        prize->Pack(record);
        SendBytes(ServerMessage(Zeroed<CS2C_AddProp>(),
            std::string(reinterpret_cast<const char*>(record.GetBuffer()), record.GetBufLen())));
        names += (names.empty() ? "" : ", ") + PrizeText(*prize);
    }
    m_pServer->Say("prizes: " + names);
}

void CGameSession::OnPrayOne(const void*)
{
    if (!m_bPlaying)
        return;
    CLoopbackGameServer::SCharacter& c = *m_pCharacter;
    const uint64_t now = GetLocalTime();
    const bool free = c.LastFreePray + uint64_t { CFormula::Inst().GetPrayTimeInterval() } * 1000u <= now;
    const uint32_t price = CPray::ShowQifuDiamondOne();
    auto answer = Zeroed<CS2C_QifuLuckyDrawOne>();
    answer.m_nDiamond = c.Diamonds;
    answer.m_nLastFreeTime = c.LastFreePray;
    if (!free && c.Diamonds < price) {
        SendBytes(ServerMessage(answer));
        m_pServer->Say("prayer refused: " + std::to_string(c.Diamonds) + " diamonds");
        return;
    }
    std::vector<CReference<CProp>> prizes;
    if (!DrawPrizes(1, prizes)) {
        m_pServer->Say("no prayer prizes to draw");
        return;
    }
    if (!free) {
        c.Diamonds -= price;
        auto paid = Zeroed<CS2C_ModifyDiamond>();
        paid.m_nDelta = -static_cast<int>(price);
        SendBytes(ServerMessage(paid));
    }
    SendPrizes(prizes);
    if (free)
        c.LastFreePray = now;
    answer.m_nFree = free ? 1 : 0;
    answer.m_nLastFreeTime = c.LastFreePray;
    answer.m_nTemplateID = prizes.front()->GetID();
    answer.m_nCount = AnswerCount(*prizes.front());
    SendBytes(ServerMessage(answer));
    m_pServer->Say(std::string(free ? "free" : "paid") + " prayer for " + c.Name);
}

void CGameSession::OnPrayTen(const void*)
{
    if (!m_bPlaying)
        return;
    CLoopbackGameServer::SCharacter& c = *m_pCharacter;
    const uint32_t price = CPray::ShowQifuDiamondTen();
    // The answer carries the diamonds the price was compared with.
    auto answer = Zeroed<CS2C_QifuLuckyDrawTen>();
    answer.m_nDiamond = c.Diamonds;
    if (c.Diamonds < price) {
        SendBytes(ServerMessage(answer));
        m_pServer->Say("ten prayers refused: " + std::to_string(c.Diamonds) + " diamonds");
        return;
    }
    std::vector<CReference<CProp>> prizes;
    if (!DrawPrizes(TEN, prizes)) {
        m_pServer->Say("no prayer prizes to draw");
        return;
    }
    c.Diamonds -= price;
    auto paid = Zeroed<CS2C_ModifyDiamond>();
    paid.m_nDelta = -static_cast<int>(price);
    SendBytes(ServerMessage(paid));
    SendPrizes(prizes);
    for (int i = 0; i < TEN; ++i) {
        answer.m_nTemplateID[i] = prizes[i]->GetID();
        answer.m_nCount[i] = AnswerCount(*prizes[i]);
    }
    SendBytes(ServerMessage(answer));
    m_pServer->Say("ten prayers for " + c.Name);
}

template <class TAnswer>
void CGameSession::Promote(const char* track, uint8_t& tier, uint32_t amount,
    bool (*reached)(unsigned short tier, uint32_t amount, std::string& name))
{
    std::string name;
    auto answer = Zeroed<TAnswer>();
    if (reached(static_cast<unsigned short>(tier + 1), amount, name)) {
        ++tier;
        m_pServer->Say(std::string(track) + " " + std::to_string(tier) + " (" + name + ") for " + m_pCharacter->Name);
    } else {
        m_pServer->Say(std::string(track) + " promotion refused: tier " + std::to_string(tier) + ", "
            + std::to_string(amount) + " points");
    }
    // An unchanged tier is the refusal.
    answer.m_nLevel = tier;
    SendBytes(ServerMessage(answer));
}

void CGameSession::OnPromoteAchievement(const void*)
{
    if (m_bPlaying)
        Promote<CS2C_Achievementduihuan>(
            "achievement title", m_pCharacter->AchievementLevel, m_pCharacter->Achievement, &AchievementReached);
}

void CGameSession::OnPromoteMilitary(const void*)
{
    if (m_bPlaying)
        Promote<CS2C_Militaryduihuan>(
            "military rank", m_pCharacter->MilitaryLevel, m_pCharacter->Military, &MilitaryReached);
}

void CGameSession::OnPromoteVip(const void*)
{
    if (m_bPlaying)
        Promote<CS2C_VIPduihuan>("VIP level", m_pCharacter->VipLevel, m_pCharacter->VipExp, &VipReached);
}

void CGameSession::OnFirstVisit(const void* package)
{
    if (!m_bPlaying)
        return;
    TPackageCopy<CC2S_ChangeOnceProperty> copy(package);
    const std::string flag = GetFixedText(copy.Get().m_szName);
    // Only the eleven names are flags; any other text changes nothing.
    const int index = PlayerOnceProperty::IndexOf(flag.c_str());
    if (index < 0) {
        m_pServer->Say("first visit refused: unknown flag");
        return;
    }
    m_pCharacter->Visited[index] = true;
    m_pServer->Say("first visit " + flag + " recorded for " + m_pCharacter->Name);
}
