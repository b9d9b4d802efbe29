// The session's answer to a recharge: one of this server's tiers at its own price. No
// payment service stands behind it: the loopback server credits every recharge it is
// asked for. The diamonds come with the bonus step the store shows (triple before the
// first recharge), the VIP score and experience with the recharge answer, and the amount
// raises the character's recharge total (its recharge welfare) and the server-wide total
// of the recharge stages, which every connected character is told.
#include "testserver/CGameSession.h"

#include "data/CFormula.h"
#include "data/SChongZhi.h"
#include "data/SVip.h"
#include "model/CHuoDong.h"
#include "model/CPlayer.h"
#include "model/RechargeBonus.h"
#include "protocol/ActivityMessages.h"
#include "protocol/CurrencyMessages.h"

#include <string>

namespace {

// Tiers 0 and 1 are credited without a bonus, as the store offers them.
constexpr unsigned short FIRST_BONUS_TIER = 2;
// The rows the store lists.
constexpr unsigned short RECHARGE_ROWS = 6;
// The server-wide total changed, in an activity answer.
constexpr unsigned char ACTIVITY_SERVER_RECHARGE = 6;

const SChongZhi* TierByID(unsigned short id)
{
    for (unsigned short row = 0; row < RECHARGE_ROWS; ++row)
        if (const SChongZhi* tier = CFormula::Inst().GetChongzhiData(row); tier && tier->ID == id)
            return tier;
    return nullptr;
}

// The VIP level the experience reaches in the VIP table.
unsigned short VipLevelReached(uint32_t exp)
{
    unsigned short level = 0;
    while (const SVip* next = CFormula::Inst().GetVipkData(static_cast<unsigned short>(level + 1))) {
        if (next->Level != level + 1 || exp < next->ExpRequired)
            break;
        ++level;
    }
    return level;
}

} // namespace

// A recharge of one of this server's tiers, at its price: diamonds with the bonus
// step, VIP score and experience, the recharge welfare and the server-wide stages.
void CGameSession::Answer(const CC2S_PlayerRecharge& request)
{
    CPlayer* player = Character();
    if (!player)
        return;
    const SChongZhi* tier = TierByID(request.m_nTierID);
    auto answer = Zeroed<CS2C_PlayerRecharge>();
    // The payload's diamonds and step are the client's; this server credits its own.
    if (!tier || request.m_nPrice != tier->Amount1) {
        m_pServer->Say("recharge of tier " + std::to_string(request.m_nTierID) + " refused: price "
            + std::to_string(request.m_nPrice) + (tier ? " for " + std::to_string(tier->Amount1) : " for no tier"));
        SendRecord(answer);
        return;
    }
    const int step = tier->ID >= FIRST_BONUS_TIER ? RechargeBonusStep(*player) : 1;
    const int diamonds = tier->Amount2 * step;
    auto credit = Zeroed<CS2C_ModifyDiamond>();
    credit.m_nDelta = diamonds;
    SendAndApply(credit);
    answer.m_nResult = 1;
    answer.m_nAmount = tier->Amount1;
    answer.m_nVIPScore = diamonds;
    answer.m_nBonusStep = static_cast<unsigned char>(step - 1);
    SendAndApply(answer);
    CHuoDong::UpdateRechargeAmount(static_cast<int>(tier->Amount1));
    m_pServer->TellSessions([amount = tier->Amount1](CGameSession& session) { session.OnServerRecharge(amount); });
    m_pServer->Say("recharge of tier " + std::to_string(tier->ID) + " for " + std::to_string(tier->Amount1)
        + ": diamonds +" + std::to_string(diamonds) + " (x" + std::to_string(step) + "), VIP experience "
        + std::to_string(player->GetVipExp()) + " reaches VIP level " + std::to_string(VipLevelReached(player->GetVipExp()))
        + ", recharged " + std::to_string(player->GetChargeAmount()) + ", server-wide "
        + std::to_string(CHuoDong::GetTotalRechargeAmount()));
}

void CGameSession::OnServerRecharge(uint32_t amount)
{
    if (!Character())
        return;
    auto total = Zeroed<CS2C_ActivityResponse>();
    total.m_nKind = ACTIVITY_SERVER_RECHARGE;
    total.m_nAmount = static_cast<int>(amount);
    SendAndApply(total);
}
