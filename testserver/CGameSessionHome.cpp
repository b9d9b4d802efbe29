// The session's answers to the home screens: prayer draws, promotions of the three
// title tracks and the first-visit flags. Every answer is applied to the server's copy
// of the character through the model's own handler before it is sent, so both sides
// keep the same state.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/SRand.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SAchievement.h"
#include "data/SVip.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateDropGroup.h"
#include "model/PlayerOnceProperty.h"
#include "handlers/CPlayerMessageHandlers.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/ExchangeMessages.h"
#include "protocol/FixedText.h"
#include "protocol/ItemMessages.h"
#include "protocol/OptionMessages.h"
#include "model/PrayerPrices.h"

#include <algorithm>

namespace {

// What a new character gets from this server.
constexpr int START_DIAMONDS = 1000;
constexpr int START_ACHIEVEMENT = 120;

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

void CGameSession::GiveStartingCounters()
{
    CPlayer& player = *m_pAccount->Player;
    auto diamonds = Zeroed<CS2C_ModifyDiamond>();
    diamonds.m_nDelta = START_DIAMONDS;
    player.OnPackage(&diamonds);
    SendRecord(diamonds);
    auto achievement = Zeroed<CS2C_ModifyAchievement>();
    achievement.m_nDelta = START_ACHIEVEMENT;
    player.OnPackage(&achievement);
    SendRecord(achievement);
    DropModelLines();
    m_pServer->Say("gave " + player.GetPlayerName() + " " + std::to_string(START_DIAMONDS) + " diamonds and "
        + std::to_string(START_ACHIEVEMENT) + " achievement points");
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

// The home screens' requests: the prayer draws, the three promotions and the
// first-visit flags. Each is decided on this server's copy of the character, to
// which the answer is applied as the client applies it; what the client claims in
// a request is not trusted.
void CGameSession::Answer(const CC2S_QifuLuckyDrawOne&)
{
    if (!m_pAccount)
        return;
    CPlayer& player = *m_pAccount->Player;
    const uint64_t now = GetLocalTime();
    const uint64_t interval = uint64_t { CFormula::Inst().GetPrayTimeInterval() } * 1000u;
    const bool free = player.GetLastFreePrayTime() + interval <= now;
    const uint32_t price = PrayOneDiamonds();
    auto answer = Zeroed<CS2C_QifuLuckyDrawOne>();
    answer.m_nDiamond = player.GetDiamond();
    answer.m_nLastFreeTime = player.GetLastFreePrayTime();
    std::vector<CReference<CProp>> prizes;
    if ((!free && player.GetDiamond() < price) || !DrawPrizes(1, prizes)) {
        player.OnPackage(&answer);
        DropModelLines();
        SendRecord(answer);
        m_pServer->Say("prayer refused: " + std::to_string(player.GetDiamond()) + " diamonds");
        return;
    }
    if (!free) {
        auto paid = Zeroed<CS2C_ModifyDiamond>();
        paid.m_nDelta = -static_cast<int>(price);
        player.OnPackage(&paid);
        SendRecord(paid);
    }
    GiveItems(prizes, "prizes");
    answer.m_nFree = free ? 1 : 0;
    answer.m_nLastFreeTime = free ? now : player.GetLastFreePrayTime();
    answer.m_nTemplateID = prizes.front()->GetID();
    answer.m_nCount = AnswerCount(*prizes.front());
    player.OnPackage(&answer);
    DropModelLines();
    SendRecord(answer);
    m_pServer->Say(std::string(free ? "free" : "paid") + " prayer for " + player.GetPlayerName());
}

void CGameSession::Answer(const CC2S_QifuLuckyDrawTen&)
{
    if (!m_pAccount)
        return;
    CPlayer& player = *m_pAccount->Player;
    const uint32_t price = PrayTenDiamonds();
    // The answer carries the diamonds the price was compared with.
    auto answer = Zeroed<CS2C_QifuLuckyDrawTen>();
    answer.m_nDiamond = player.GetDiamond();
    std::vector<CReference<CProp>> prizes;
    if (player.GetDiamond() < price || !DrawPrizes(PRAY_TEN, prizes)) {
        // The client reads a refusal from an amount below the price.
        answer.m_nDiamond = std::min(answer.m_nDiamond, price - 1);
        SendRecord(answer);
        m_pServer->Say("ten prayers refused: " + std::to_string(player.GetDiamond()) + " diamonds");
        return;
    }
    auto paid = Zeroed<CS2C_ModifyDiamond>();
    paid.m_nDelta = -static_cast<int>(price);
    player.OnPackage(&paid);
    SendRecord(paid);
    GiveItems(prizes, "prizes");
    for (int i = 0; i < PRAY_TEN; ++i) {
        answer.m_nTemplateID[i] = prizes[i]->GetID();
        answer.m_nCount[i] = AnswerCount(*prizes[i]);
    }
    SendRecord(answer);
    m_pServer->Say("ten prayers for " + player.GetPlayerName());
}

template <class TAnswer>
void CGameSession::Promote(const char* track, uint8_t tier, uint32_t amount,
    bool (*reached)(unsigned short tier, uint32_t amount, std::string& name))
{
    std::string name;
    auto answer = Zeroed<TAnswer>();
    // An unchanged tier is the refusal.
    answer.m_nLevel = tier;
    const std::string who = m_pAccount->Player->GetPlayerName();
    if (reached(static_cast<unsigned short>(tier + 1), amount, name)) {
        answer.m_nLevel = static_cast<unsigned char>(tier + 1);
        m_pServer->Say(std::string(track) + " " + std::to_string(tier + 1) + " (" + name + ") for " + who);
    } else {
        m_pServer->Say(std::string(track) + " promotion refused: tier " + std::to_string(tier) + ", "
            + std::to_string(amount) + " points");
    }
    m_pAccount->Player->OnPackage(&answer);
    DropModelLines();
    SendRecord(answer);
}

void CGameSession::Answer(const CC2S_Achievementduihuan&)
{
    if (!m_pAccount)
        return;
    const CPlayer& player = *m_pAccount->Player;
    Promote<CS2C_Achievementduihuan>(
        "achievement title", player.GetAchievementLevel(), player.GetAchievement(), &AchievementReached);
}

void CGameSession::Answer(const CC2S_Militaryduihuan&)
{
    if (!m_pAccount)
        return;
    const CPlayer& player = *m_pAccount->Player;
    Promote<CS2C_Militaryduihuan>(
        "military rank", player.GetMilitaryRankLeve(), player.GetMilitary(), &MilitaryReached);
}

void CGameSession::Answer(const CC2S_VIPduihuan&)
{
    if (!m_pAccount)
        return;
    const CPlayer& player = *m_pAccount->Player;
    Promote<CS2C_VIPduihuan>(
        "VIP level", static_cast<uint8_t>(player.GetVIPLevel() & 0xff), player.GetVipExp(), &VipReached);
}

void CGameSession::Answer(const CC2S_ChangeOnceProperty& request)
{
    if (!m_pAccount)
        return;
    const std::string flag = GetFixedText(request.m_szName);
    // Only the eleven names are flags; any other text changes nothing.
    if (!m_pAccount->Player->GetPlayerOnceProperty().ChangePropertyValue(flag.c_str(), true)) {
        m_pServer->Say("first visit refused: unknown flag");
        return;
    }
    m_pServer->Say("first visit " + flag + " recorded for " + m_pAccount->Player->GetPlayerName());
}
