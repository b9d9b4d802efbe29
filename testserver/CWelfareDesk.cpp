#include "testserver/CWelfareDesk.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SWelfareData.h"
#include "model/DayNumber.h"
#include "model/HuoDongData.h"
#include "protocol/ActivityMessages.h"
#include "protocol/MailMessages.h"
#include "testserver/ServerMessage.h"

#include <algorithm>
#include <map>

namespace {

using SCharacter = CLoopbackGameServer::SCharacter;

constexpr uint16_t MARKER = 0xFFFF;
constexpr uint16_t REWARD_DIAMONDS = 998;
constexpr uint16_t PURCHASES_PER_PLAYER = 3;
constexpr uint32_t STOCK = 1000;
// Sale activity (2) and server-wide recharge activity (1), as the model names them.
constexpr uint8_t LIMITED_SALE_ACTIVITY = 2;
constexpr uint8_t RECHARGE_ACTIVITY = 1;

bool CollectedToday(const PlayerWelfareRecord& record, bool held)
{
    return held && record.m_nTime / MS_PER_DAY >= GetLocalTime() / MS_PER_DAY;
}

// The smallest value of a kind's rows above the last one collected (any, without one).
bool NextValue(unsigned char kind, bool held, int32_t last, int32_t& next)
{
    bool found = false;
    for (const SWelfareData* row : CFormula::Inst().GetSWelfareDataByType(kind)) {
        if ((!held || row->ID > last) && (!found || row->ID < next)) {
            next = row->ID;
            found = true;
        }
    }
    return found;
}

// Whether the character may collect that row now; row is set for a table row.
bool MayCollect(const SCharacter& c, unsigned char kind, int32_t value, const SWelfareData*& row)
{
    PlayerWelfareRecord record;
    const bool held = c.Rewards->GetWelfareRecordByType(kind, record);
    const auto last = static_cast<int32_t>(record.m_nWelfareID);
    if (kind == WELFARE_NEW_PLAYER)
        return !held && value == 0;
    row = CFormula::Inst().GetSWelfareData(kind, value);
    if (!row)
        return false;
    int32_t next = 0;
    switch (kind) {
    case WELFARE_LOGIN:
        return !CollectedToday(record, held) && value == c.ContinuousDays + 1;
    case WELFARE_RECHARGE:
        return NextValue(kind, held, last, next) && value == next && static_cast<uint32_t>(value) <= c.ChargeAmount;
    case WELFARE_LEVEL:
        return NextValue(kind, held, last, next) && value == next && value <= static_cast<int32_t>(c.Level);
    case WELFARE_VIP:
        return c.VIPLevel != 0 && value == c.VIPLevel && !CollectedToday(record, held);
    case WELFARE_OPEN_SERVICE:
        return !CollectedToday(record, held)
            && value == static_cast<int32_t>(DayNumber(GetLocalTime()) - DayNumber(c.CreateTime)) + 1;
    default:
        return false;
    }
}

std::string BoughtGoods(const SCharacter& c)
{
    CBufFile goods;
    c.Activity->GetBuyCommodityList(goods);
    return std::string(reinterpret_cast<const char*>(goods.GetBuffer()), goods.GetBufLen());
}

} // namespace

void CWelfareDesk::OpenActivities(uint64_t now)
{
    HuoDongData sale;
    sale.m_nID = 1;
    sale.m_strText = "Limited-time sale";
    sale.m_nStartTime = now;
    sale.m_nEndTime = now + ACTIVITY_MS;
    HuoDongData recharge = sale;
    recharge.m_nID = 2;
    recharge.m_strText = "Server-wide recharge";
    CBufFile state;
    state.Write<uint8_t>(1);
    recharge.Write(state);
    state.Write<int32_t>(0); // nothing recharged yet
    state.Write<uint8_t>(1);
    sale.Write(state);
    state.Write<uint8_t>(0); // no reward ratio
    state.Write<uint8_t>(0); // no first-recharge double
    CBufReader in(state.GetBuffer(), state.GetBufLen());
    CHuoDong::InitSystemHuoDong(in);
}

void CWelfareDesk::InitCharacter(SCharacter& character, uint64_t now)
{
    character.CreateTime = now;
    character.Rewards = CReference<CRewardData>(new CRewardData());
    character.Activity = CReference<CHuoDong>(new CHuoDong());
}

void CWelfareDesk::WriteRewardSection(CBufFile& out, const SCharacter& c)
{
    out.Write(MARKER);
    out.Write(c.ChargeAmount);
    const std::map<unsigned char, PlayerWelfareRecord>& records = c.Rewards->GetWelfareRecords();
    out.Write(MARKER);
    out.Write(static_cast<uint16_t>(records.size()));
    for (const auto& entry : records) {
        const PlayerWelfareRecord& record = entry.second;
        out.Write(record.m_strKey);
        out.Write(record.m_nWelfareID);
        out.Write(record.m_nTime);
        out.Write(record.m_nType);
    }
    out.Write(MARKER);
    out.Write<uint16_t>(0); // no mail
}

void CWelfareDesk::WriteActivitySection(CBufFile& out, const SCharacter& c)
{
    out.Write(MARKER);
    CHuoDong::GetRechargeEvent(out);
    CHuoDong::GetDoubleRechargeEvent(out);
    CHuoDong::GetLimitSaleEvent(out);
    out.Write<uint8_t>(1); // the open-server rewards run from the character's creation
    out.Write(c.CreateTime);
    out.Write(c.CreateTime);
    c.Activity->GetBuyCommodityList(out);
}

std::string CWelfareDesk::ReceiveWelfare(SCharacter& c, const CC2S_ReceiveWelfare& request, std::string& line)
{
    auto answer = Zeroed<CS2C_ReceiveWelfare>();
    answer.m_nType = request.m_nType;
    answer.m_nValue = request.m_nValue;
    const SWelfareData* row = nullptr;
    const std::string what = "kind " + std::to_string(request.m_nType) + " value " + std::to_string(request.m_nValue);
    if (!MayCollect(c, request.m_nType, request.m_nValue, row)) {
        line = "welfare " + what + " for " + c.Name + ": refused";
        return Message(answer);
    }
    // Of what a reward gives, the server keeps the diamonds, which the sale spends.
    if (row)
        for (int i = 0; i < 4; ++i)
            if (row->RewardID[i] == REWARD_DIAMONDS)
                c.Diamonds += row->RewardAmount[i];
    PlayerWelfareRecord record;
    record.m_strKey = std::to_string(request.m_nType) + "_" + std::to_string(request.m_nValue);
    record.m_nWelfareID = static_cast<unsigned int>(request.m_nValue);
    record.m_nTime = GetLocalTime();
    record.m_nType = request.m_nType;
    c.Rewards->AddWelfareRecord(record);
    answer.m_nTime = record.m_nTime;
    answer.m_nOk = 1;
    line = "welfare " + what + " for " + c.Name + ": collected" + (row ? " (" + row->Text + ")" : "");
    return Message(answer);
}

std::string CWelfareDesk::RefreshLimitSale(SCharacter& c, std::string& line)
{
    auto answer = Zeroed<CS2C_RefreshLimitSale>();
    if (CHuoDong::IsExpired(LIMITED_SALE_ACTIVITY)) {
        answer.m_nReason = 1;
        line = "limited sale for " + c.Name + ": over";
        return Message(answer);
    }
    answer.m_nOk = 1;
    line = "limited sale for " + c.Name + ": goods sent";
    return Message(answer, BoughtGoods(c));
}

std::string CWelfareDesk::BuyLimitSale(SCharacter& c, const CC2S_BuyLimitSale& request, std::string& line)
{
    auto answer = Zeroed<CS2C_BuyLimitSale>();
    const std::string item = "item " + std::to_string(request.m_nItemID);
    if (CHuoDong::IsExpired(LIMITED_SALE_ACTIVITY)) {
        answer.m_nReason = 1;
        line = "limited sale " + item + " for " + c.Name + ": over";
        return Message(answer);
    }
    // Priced from the table: a request naming another price is refused.
    const SWelfareData* row = nullptr;
    for (const SWelfareData* sale : CFormula::Inst().GetSWelfareDataByType(WELFARE_LIMITED_SALE))
        if (sale->RewardID[0] == request.m_nItemID)
            row = sale;
    if (!row || row->ID != request.m_nPrice || row->ID < 0) {
        line = "limited sale " + item + " for " + c.Name + ": refused, not on sale at that price";
        return Message(answer);
    }
    // The goods list also brings the server-wide counts into the character's records.
    BoughtGoods(c);
    const std::map<int, LimitSaleCommodity>& bought = c.Activity->GetBuyCommodity();
    const auto found = bought.find(static_cast<int>(request.m_nItemID));
    const uint16_t mine = found != bought.end() ? found->second.m_nBuyCount : 0;
    const uint32_t sold = found != bought.end() ? found->second.m_nSoldCount : 0;
    const auto price = static_cast<uint32_t>(row->ID);
    if (mine >= PURCHASES_PER_PLAYER || sold >= STOCK || c.Diamonds < price) {
        answer.m_nReason = 2;
        line = "limited sale " + item + " for " + c.Name + ": refused, no purchase or diamonds left";
        return Message(answer);
    }
    c.Diamonds -= price;
    c.Activity->BuyLimitSale(static_cast<int>(request.m_nItemID));
    answer.m_nOk = 1;
    answer.m_nWelfareRow = row->ID;
    line = "limited sale " + item + " for " + c.Name + ": bought for " + std::to_string(price) + " diamonds, "
        + std::to_string(c.Diamonds) + " left";
    return Message(answer, BoughtGoods(c));
}

std::string CWelfareDesk::RechargeRanking(const std::vector<const SCharacter*>& characters, std::string& line)
{
    auto answer = Zeroed<CS2C_GetRechargePlayerRanking>();
    if (CHuoDong::IsExpired(RECHARGE_ACTIVITY)) {
        answer.m_nReason = 1;
        line = "recharge ranking: the activity is over";
        return Message(answer);
    }
    std::vector<const SCharacter*> ranked = characters;
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const SCharacter* a, const SCharacter* b) { return a->ChargeAmount > b->ChargeAmount; });
    if (ranked.size() > RANKING_LENGTH)
        ranked.resize(RANKING_LENGTH);
    CBufFile tail;
    tail.Write(static_cast<uint16_t>(ranked.size()));
    for (const SCharacter* c : ranked) {
        tail.Write(c->PlayerID);
        tail.Write(c->WorkID);
        tail.Write(c->Name);
        tail.Write(c->Level);
        tail.Write<uint32_t>(0); // combat power, not kept here
        tail.Write(c->VIPLevel);
        tail.Write(c->ChargeAmount);
    }
    answer.m_nOk = 1;
    line = "recharge ranking: " + std::to_string(ranked.size()) + " players";
    return Message(answer, std::string(reinterpret_cast<const char*>(tail.GetBuffer()), tail.GetBufLen()));
}
