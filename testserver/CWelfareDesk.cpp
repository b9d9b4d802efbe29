/*
 * Answers the welfare, limited-sale and ranking requests from the server's own copy of the
 * characters, and gives that copy its starting state. Opening the activities and creating a
 * character both write a byte block into a CBufFile and hand it to the model's own reader, so the
 * order of the writes is a format shared with that reader. The two granting requests follow one
 * path: check, change the player through the model, then build the reply. A refusal returns before
 * anything is granted, with m_nOk still zero from Zeroed.
 */
#include "testserver/CWelfareDesk.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SWelfareData.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "model/CRewardData.h"
#include "model/DayNumber.h"
#include "model/HuoDongData.h"
#include "model/PlayerOnceProperty.h"
#include "protocol/ActivityMessages.h"
#include "protocol/MailMessages.h"
#include "testserver/ServerMessage.h"

#include <algorithm>
#include <map>

namespace {

// Written ahead of the flags, the recharged amount, the welfare records, the mail count and the
// activities. WriteExt puts none before the left-out sections or the store.
constexpr uint16_t MARKER = 0xFFFF;
constexpr uint16_t ABSENT = 0;
// The arena and the arena shop.
constexpr int LEFT_OUT_SECTIONS = 2;
// Compared with >=, so a buyer with 2 purchases may make a third, and one with 3 is refused.
constexpr uint16_t PURCHASES_PER_PLAYER = 3;
constexpr uint32_t STOCK = 1000;
// The model's numbers of the sale (2) and server-wide recharge (1) activities.
constexpr uint8_t LIMITED_SALE_ACTIVITY = 2;
constexpr uint8_t RECHARGE_ACTIVITY = 1;

// Shared by InitCharacter and WriteExtData, so a new character and a login use one layout. The
// sections carry no lengths: adding, dropping or widening a write shifts everything behind it for
// the reader.
void WriteExt(CBufFile& out, CPlayer& player, uint32_t charged,
    const std::map<unsigned char, PlayerWelfareRecord>& records, uint64_t created, CHuoDong* bought)
{
    out.Write(MARKER);
    out.Write(player.GetPlayerOnceProperty().m_bFlags);
    for (int i = 0; i < LEFT_OUT_SECTIONS; ++i)
        out.Write(ABSENT);
    // The store as the character's copy holds it: empty lists until its first refresh.
    player.PackShopData(out);
    out.Write(MARKER);
    out.Write(charged);
    out.Write(MARKER);
    // The map's key is an unsigned char, so there are at most 256 records and the cast cannot cut
    // the count.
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
    out.Write(MARKER);
    CHuoDong::GetRechargeEvent(out);
    CHuoDong::GetDoubleRechargeEvent(out);
    CHuoDong::GetLimitSaleEvent(out);
    out.Write<uint8_t>(1); // the open-server rewards run from the character's creation
    out.Write(created);
    out.Write(created);
    // Without an activity part a zero count still stands here, so the block keeps its shape.
    if (bought)
        bought->GetBuyCommodityList(out);
    else
        out.Write<uint16_t>(0);
}



// The smallest value of a kind's rows above the last one collected (any, without one).
bool NextValue(unsigned char kind, bool held, int32_t last, int32_t& next)
{
    // The rows may come in any order. With rows 20, 5 and 10 and 5 collected last, the scan takes
    // 20, skips 5 and settles on 10. next is untouched when nothing qualifies, so the result must
    // be tested first.
    bool found = false;
    for (const SWelfareData* row : CFormula::Inst().GetSWelfareDataByType(kind)) {
        if ((!held || row->ID > last) && (!found || row->ID < next)) {
            next = row->ID;
            found = true;
        }
    }
    return found;
}

// Whether the character may collect that row now: daily kinds once a day, the others
// one value at a time in ascending order, each within what the character has reached.
bool MayCollect(const CPlayer& player, unsigned char kind, int32_t value, bool collectedToday)
{
    const CRewardData* rewards = player.GetRewardData();
    PlayerWelfareRecord record;
    // Without a record, last means nothing; held goes with it to NextValue so that the first row
    // is not measured against it.
    const bool held = rewards && rewards->GetWelfareRecordByType(kind, record);
    const auto last = static_cast<int32_t>(record.m_nWelfareID);
    // Decided ahead of the table lookup, so this kind needs no table row: value 0 is accepted
    // until a record exists.
    if (kind == WELFARE_NEW_PLAYER)
        return !held && value == 0;
    if (!CFormula::Inst().GetSWelfareData(kind, value))
        return false;
    const CHuoDong* activity = player.GetHuoDong();
    int32_t next = 0;
    switch (kind) {
    case WELFARE_LOGIN:
        // With 2 continuous days only value 3 passes.
        return !collectedToday && value == player.GetContinuousDays() + 1;
    case WELFARE_RECHARGE:
        // Thresholds cannot be skipped: with rows 100 and 500, 100 collected and 450 recharged,
        // 500 is next but refused until the amount reaches it. The cast makes a negative value
        // huge, so it fails too.
        return NextValue(kind, held, last, next) && value == next
            && static_cast<uint32_t>(value) <= player.GetChargeAmount();
    case WELFARE_LEVEL:
        return NextValue(kind, held, last, next) && value == next
            && value <= static_cast<int32_t>(player.GetLevel());
    case WELFARE_VIP:
        // Only the row of the present VIP level counts, not those of lower levels, and level 0
        // gets nothing.
        return player.GetVIPLevel() != 0 && value == player.GetVIPLevel() && !collectedToday;
    case WELFARE_OPEN_SERVICE:
        // The creation day is value 1. With day numbers 100 at creation and 102 now only value 3
        // passes, so a missed day cannot be collected later.
        return activity && activity->HasNewPlayerPackage() && !collectedToday
            && value
            == static_cast<int32_t>(DayNumber(GetLocalTime()) - DayNumber(activity->GetCreateTime())) + 1;
    // The limited sale has no case here, so its rows cannot be collected through ReceiveWelfare,
    // past the price and stock checks of BuyLimitSale.
    default:
        return false;
    }
}

// The character's goods, with the server-wide sold counts brought into its records.
std::string BoughtGoods(CHuoDong& activity)
{
    CBufFile goods;
    activity.GetBuyCommodityList(goods);
    return Bytes(goods);
}

} // namespace

void CWelfareDesk::OpenActivities(uint64_t now)
{
    HuoDongData sale;
    // The ids run the other way round from the activity numbers given to IsExpired: the sale has
    // id 1 but number 2, the recharge id 2 but number 1.
    sale.m_nID = 1;
    sale.m_strText = "Limited-time sale";
    sale.m_nStartTime = now;
    sale.m_nEndTime = now + ACTIVITY_MS;
    HuoDongData recharge = sale;
    recharge.m_nID = 2;
    recharge.m_strText = "Server-wide recharge";
    CBufFile state;
    // A 1 announces an activity that follows, a 0 one that is left out. The recharge goes first,
    // with its amount behind it, then the sale.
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

void CWelfareDesk::InitCharacter(CPlayer& player, uint64_t now)
{
    CBufFile ext;
    // The flags and the store are taken from the player and read back into it along with the empty
    // parts.
    WriteExt(ext, player, 0, {}, now, nullptr);
    CBufReader in(ext.GetBuffer(), ext.GetBufLen());
    player.InitExtData(in);
}

void CWelfareDesk::WriteExtData(CBufFile& out, CPlayer& player)
{
    static const std::map<unsigned char, PlayerWelfareRecord> s_None;
    const CRewardData* rewards = player.GetRewardData();
    CHuoDong* activity = player.GetHuoDong();
    WriteExt(out, player, player.GetChargeAmount(), rewards ? rewards->GetWelfareRecords() : s_None,
        activity ? activity->GetCreateTime() : 0, activity);
}

std::string CWelfareDesk::ReceiveWelfare(
    CPlayer& player, const CC2S_ReceiveWelfare& request, bool collectedToday, std::string& line)
{
    auto answer = Zeroed<CS2C_ReceiveWelfare>();
    // Set before the check, so that a refusal also names the kind and value it answers.
    answer.m_nType = request.m_nType;
    answer.m_nValue = request.m_nValue;
    const std::string what = "welfare kind " + std::to_string(request.m_nType) + " value "
        + std::to_string(request.m_nValue) + " for " + player.GetPlayerName();
    CRewardData* rewards = player.GetRewardData();
    if (!rewards || !MayCollect(player, request.m_nType, request.m_nValue, collectedToday)) {
        line = what + ": refused";
        return ServerMessage(answer);
    }
    // May be null for the new-player kind, which MayCollect accepts without a row; the line's text
    // allows for that.
    const SWelfareData* row = CFormula::Inst().GetSWelfareData(request.m_nType, request.m_nValue);
    // The value comes first here and the kind second, the reverse of the table lookup above.
    player.ReceiveWelfare(request.m_nValue, request.m_nType);
    PlayerWelfareRecord record;
    record.m_strKey = std::to_string(request.m_nType) + "_" + std::to_string(request.m_nValue);
    record.m_nWelfareID = static_cast<unsigned int>(request.m_nValue);
    record.m_nTime = GetLocalTime();
    record.m_nType = request.m_nType;
    // This record is what MayCollect reads as held and last next time. Without it the same
    // recharge or level row would pass again.
    rewards->AddWelfareRecord(record);
    answer.m_nTime = record.m_nTime;
    answer.m_nOk = 1;
    line = what + ": collected" + (row ? " (" + row->Text + ")" : "");
    return ServerMessage(answer);
}

std::string CWelfareDesk::RefreshLimitSale(CPlayer& player, std::string& line)
{
    auto answer = Zeroed<CS2C_RefreshLimitSale>();
    CHuoDong* activity = player.GetHuoDong();
    if (!activity || CHuoDong::IsExpired(LIMITED_SALE_ACTIVITY)) {
        answer.m_nReason = 1;
        line = "limited sale for " + player.GetPlayerName() + ": over";
        return ServerMessage(answer);
    }
    answer.m_nOk = 1;
    line = "limited sale for " + player.GetPlayerName() + ": goods sent";
    return ServerMessage(answer, BoughtGoods(*activity));
}

std::string CWelfareDesk::BuyLimitSale(CPlayer& player, const CC2S_BuyLimitSale& request, std::string& line)
{
    auto answer = Zeroed<CS2C_BuyLimitSale>();
    const std::string what
        = "limited sale item " + std::to_string(request.m_nItemID) + " for " + player.GetPlayerName();
    CHuoDong* activity = player.GetHuoDong();
    if (!activity || CHuoDong::IsExpired(LIMITED_SALE_ACTIVITY)) {
        answer.m_nReason = 1;
        line = what + ": over";
        return ServerMessage(answer);
    }
    // Priced from the table: a request naming another price is refused.
    const SWelfareData* row = nullptr;
    // There is no break, so if two rows name the same item the later one sets the price.
    for (const SWelfareData* sale : CFormula::Inst().GetSWelfareDataByType(WELFARE_LIMITED_SALE))
        if (sale->RewardID[0] == request.m_nItemID)
            row = sale;
    // A sale row's ID is its price. A negative one is refused because the cast below would turn it
    // into a huge amount. m_nReason stays 0 for this refusal.
    if (!row || row->ID != request.m_nPrice || row->ID < 0) {
        line = what + ": refused, not on sale at that price";
        return ServerMessage(answer);
    }
    // Called for its effect, the result being dropped: it brings the server-wide sold counts into
    // the records read next.
    BoughtGoods(*activity);
    const std::map<int, LimitSaleCommodity>& bought = activity->GetBuyCommodity();
    const auto found = bought.find(static_cast<int>(request.m_nItemID));
    const uint16_t mine = found != bought.end() ? found->second.m_nBuyCount : 0;
    const uint32_t sold = found != bought.end() ? found->second.m_nSoldCount : 0;
    const auto price = static_cast<uint32_t>(row->ID);
    if (mine >= PURCHASES_PER_PLAYER || sold >= STOCK || player.GetDiamond() < price) {
        answer.m_nReason = 2;
        line = what + ": refused, no purchase or diamonds left";
        return ServerMessage(answer);
    }
    activity->BuyLimitSale(static_cast<int>(request.m_nItemID));
    player.ReceiveWelfare(row->ID, WELFARE_LIMITED_SALE);
    answer.m_nOk = 1;
    // The balance in the line below is read after both model calls, so it is what remains after
    // the purchase.
    answer.m_nWelfareRow = row->ID;
    line = what + ": bought for " + std::to_string(price) + " diamonds, "
        + std::to_string(player.GetDiamond()) + " left";
    // The list is packed again so that the reply carries the counts after this purchase.
    return ServerMessage(answer, BoughtGoods(*activity));
}

std::string CWelfareDesk::RechargeRanking(const std::vector<const CPlayer*>& players, std::string& line)
{
    auto answer = Zeroed<CS2C_GetRechargePlayerRanking>();
    if (CHuoDong::IsExpired(RECHARGE_ACTIVITY)) {
        answer.m_nReason = 1;
        line = "recharge ranking: the activity is over";
        return ServerMessage(answer);
    }
    std::vector<const CPlayer*> ranked = players;
    // Equal amounts keep the caller's order: 50, 80, 50 becomes 80, then the first 50, then the
    // second.
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const CPlayer* a, const CPlayer* b) { return a->GetChargeAmount() > b->GetChargeAmount(); });
    if (ranked.size() > RANKING_LENGTH)
        ranked.resize(RANKING_LENGTH);
    CBufFile tail;
    tail.Write(static_cast<uint16_t>(ranked.size()));
    for (const CPlayer* p : ranked) {
        // Each field is as wide as its getter's return type, so changing such a type changes the
        // message.
        tail.Write(p->GetPlayerID());
        tail.Write(p->GetWorkID());
        tail.Write(p->GetPlayerName());
        tail.Write(p->GetLevel());
        tail.Write<uint32_t>(0); // combat power, not ranked here
        tail.Write(p->GetVIPLevel());
        tail.Write(p->GetChargeAmount());
    }
    answer.m_nOk = 1;
    line = "recharge ranking: " + std::to_string(ranked.size()) + " players";
    return ServerMessage(answer, Bytes(tail));
}
