/*
 * Keeps two sets of activity slots: static ones for the server's state, and those of each player's
 * object. InitSystemHuoDong fills the static set, the static Get writers turn it into parts of a
 * player's block, and InitHuoDong reads such parts into the player's slots. The parts carry no
 * lengths, so readers and writers must agree on order and on which values follow a present byte.
 * The sold numbers are shared by all players, while the goods map is each player's own.
 */
#include "model/CHuoDong.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/Convert.h"
#include "CommonFile/IBufReader.h"
#include "data/LocalTime.h"
#include "protocol/FullServiceChargeBuff.h"
#include "protocol/ReadCountedList.h"

std::unique_ptr<HuoDongData> CHuoDong::m_pRechargeEvent;
std::unique_ptr<HuoDongData> CHuoDong::m_pDoubleRechargeEvent;
std::unique_ptr<HuoDongData> CHuoDong::m_pLimitSaleEvent;
std::unique_ptr<RechargeEvent> CHuoDong::m_pRechargeHuoDong;
int32_t CHuoDong::m_nTotalRechargeAmount = 0;
std::map<uint32_t, uint32_t> CHuoDong::m_nSystemLimitSaleStat;

CHuoDong::CHuoDong(IBufReader& in)
{
    InitHuoDong(in);
}

template <class T> bool CHuoDong::ReadSlot(IBufReader& in, std::unique_ptr<T>& slot)
{
    if (in.Read<uint8_t>() == 0)
        return false;
    // A filled slot keeps its object and is read over, so a pointer from a getter such as
    // GetCurRechargeEvent stays valid across an update.
    if (!slot)
        slot = std::make_unique<T>();
    slot->Read(in);
    return true;
}

void CHuoDong::InitHuoDong(IBufReader& in)
{
    // The two marker bytes are used up even when they do not match.
    if (in.Read<uint16_t>() != MARKER)
        return;
    InitRechargeHuoDong(in);
    InitDoubleRechargeHuoDong(in);
    InitLimitSaleHuoDong(in);
    m_bNewPlayerPackage = in.Read<uint8_t>() != 0;
    // The two times are in the block only when the flag is set; without it the earlier times stay.
    if (m_bNewPlayerPackage) {
        in.Read(m_nCreateTime);
        in.Read(m_nSecondTime);
    }
    InitLimitSaleCommodity(in);
}

void CHuoDong::InitRechargeHuoDong(IBufReader& in)
{
    // The total and the reward ratio follow only a present activity. After a 0 byte nothing more
    // of this part may be read, or the double recharge would start at the wrong byte.
    if (in.Read<uint8_t>() == 0)
        return;
    if (!m_pCurRechargeEvent)
        m_pCurRechargeEvent = std::make_unique<HuoDongData>();
    m_pCurRechargeEvent->Read(in);
    // Sent as i32; sign-extended so a negative total stays negative.
    m_nFullServiceRechargeAmount = in.Read<int32_t>();
    ReadSlot(in, m_pCurRechargeHuoDong);
}

void CHuoDong::InitDoubleRechargeHuoDong(IBufReader& in)
{
    ReadSlot(in, m_pCurDoubleRechargeEvent);
}

void CHuoDong::InitLimitSaleHuoDong(IBufReader& in)
{
    ReadSlot(in, m_pCurLimitSaleEvent);
}

void CHuoDong::InitLimitSaleCommodity(IBufReader& in)
{
    uint16_t n = in.Read<uint16_t>();
    // The count is not relied on alone: with n = 5 and 30 bytes left, two goods of 12 bytes are
    // read and the loop stops with 6 bytes over.
    for (uint16_t i = 0; i < n && in.GetBytesLeft() >= sizeof(LimitSaleCommodity); ++i) {
        LimitSaleCommodity good;
        in.Read(good);
        if (good.m_nID <= 0)
            continue;
        // The goods are written out again as whole records, so the padding is zeroed to keep
        // received bytes from being passed on.
        good.m_Pad6[0] = good.m_Pad6[1] = 0;
        m_mapBuyCommodity[good.m_nID] = good;
    }
}

void CHuoDong::InitRechargePlayerList(IBufReader& in)
{
    m_vecRanking.clear();
    ReadCountedList<uint16_t, RechargePlayerRanking>(in, m_vecRanking);
}

bool CHuoDong::IsRechargeHuoDongRunning() const
{
    return m_pCurRechargeHuoDong && m_pCurRechargeHuoDong->m_nEndTime >= GetLocalTime();
}

bool CHuoDong::ApplyRechargeBuff(FullServiceChargeBuff& buff) const
{
    if (!IsRechargeHuoDongRunning())
        return false;
    int kind = Convert::StringTo<int>(m_pCurRechargeHuoDong->m_strText);
    if (kind == PRICE_BONUS_KIND)
        buff.SetBuffRatio(0.8f, PRICE_BONUS_KIND);
    else
        buff.SetBuffRatio(2.0f, static_cast<unsigned char>(kind));
    return true;
}

void CHuoDong::InitSystemHuoDong(IBufReader& in)
{
    // Here an absent part closes its activity.
    bool recharge = ReadSlot(in, m_pRechargeEvent);
    // The total is in the block only after a present activity; reading it regardless would shift
    // every part behind it.
    if (recharge)
        in.Read(m_nTotalRechargeAmount);
    else
        CloseRechargeEvent();
    if (!ReadSlot(in, m_pLimitSaleEvent))
        CloseLimitSaleEvent();
    // The ratio comes after the limited sale here, not directly after the total as in
    // GetRechargeEvent, so the first answer is kept in recharge. Without a recharge there is no
    // present byte to read for the ratio.
    if (recharge && !ReadSlot(in, m_pRechargeHuoDong))
        CloseRechargeHuoDong();
    if (!ReadSlot(in, m_pDoubleRechargeEvent))
        CloseDoubleRechargeEvent();
}

void CHuoDong::InitSystemLimitSaleStat(IBufReader& in)
{
    // Merges into the numbers held: an id in the block is overwritten, an id not in it keeps its
    // number.
    uint16_t n = in.Read<uint16_t>();
    for (uint16_t i = 0; i < n && in.GetBytesLeft() >= 2 * sizeof(uint32_t); ++i) {
        uint32_t id = in.Read<uint32_t>();
        m_nSystemLimitSaleStat[id] = in.Read<uint32_t>();
    }
}

void CHuoDong::GetSystemLimitSaleStat(CBufFile& out)
{
    out.Write(static_cast<uint16_t>(m_nSystemLimitSaleStat.size()));
    for (const auto& stat : m_nSystemLimitSaleStat) {
        out.Write(stat.first);
        out.Write(stat.second);
    }
}

void CHuoDong::InitRechargEvent(const RechargeEvent& event)
{
    // The record is copied into the slot's own object, so the caller keeps its event.
    if (!m_pRechargeHuoDong)
        m_pRechargeHuoDong = std::make_unique<RechargeEvent>();
    *m_pRechargeHuoDong = event;
}

namespace {
template <class T> void WriteSlot(CBufFile& out, const std::unique_ptr<T>& slot)
{
    // The counterpart of ReadSlot: the byte is written for an empty slot too, because the reader
    // expects it.
    out.Write<uint8_t>(slot ? 1 : 0);
    if (slot)
        slot->Write(out);
}
} // namespace

void CHuoDong::GetRechargeEvent(CBufFile& out)
{
    // A single 0 even when a reward ratio is held, since InitRechargeHuoDong reads nothing past
    // that byte.
    if (!m_pRechargeEvent) {
        out.Write<uint8_t>(0);
        return;
    }
    WriteSlot(out, m_pRechargeEvent);
    out.Write(m_nTotalRechargeAmount);
    WriteSlot(out, m_pRechargeHuoDong);
}

void CHuoDong::GetDoubleRechargeEvent(CBufFile& out)
{
    WriteSlot(out, m_pDoubleRechargeEvent);
}

void CHuoDong::GetLimitSaleEvent(CBufFile& out)
{
    WriteSlot(out, m_pLimitSaleEvent);
}

bool CHuoDong::IsExpired(uint8_t type)
{
    const HuoDongData* event = nullptr;
    switch (type) {
    case 1:
        event = m_pRechargeEvent.get();
        break;
    case 2:
        event = m_pLimitSaleEvent.get();
        break;
    case 3:
        event = m_pRechargeHuoDong.get();
        break;
    case 4:
        event = m_pDoubleRechargeEvent.get();
        break;
    default:
        return type != 0;
    }
    // An end time equal to now already counts as ended here.
    return !event || event->m_nEndTime <= GetLocalTime();
}

void CHuoDong::CloseRechargeEvent()
{
    if (!m_pRechargeEvent)
        return;
    // The total and the ratio go with the activity, so the next one starts from 0.
    m_nTotalRechargeAmount = 0;
    m_pRechargeEvent.reset();
    CloseRechargeHuoDong();
}

void CHuoDong::CloseLimitSaleEvent()
{
    if (!m_pLimitSaleEvent)
        return;
    // The sold numbers belong to this sale and end with it; the goods maps of the players are not
    // touched.
    m_nSystemLimitSaleStat.clear();
    m_pLimitSaleEvent.reset();
}

void CHuoDong::GetBuyCommodityList(CBufFile& out)
{
    for (const auto& stat : m_nSystemLimitSaleStat) {
        // Creates the entry when this player never bought the good, so the list covers everything
        // sold server-wide and the player's map grows with it.
        LimitSaleCommodity& good = m_mapBuyCommodity[static_cast<int>(stat.first)];
        good.m_nID = static_cast<int32_t>(stat.first);
        good.m_nSoldCount = stat.second;
    }
    out.Write(static_cast<uint16_t>(m_mapBuyCommodity.size()));
    for (const auto& good : m_mapBuyCommodity)
        out.Write(good.second);
}

void CHuoDong::BuyLimitSale(int id)
{
    // A first sale creates the entry at 0 and makes it 1. The new number is copied into the
    // player's good, so both agree after the purchase.
    uint32_t sold = ++m_nSystemLimitSaleStat[static_cast<uint32_t>(id)];
    LimitSaleCommodity& good = m_mapBuyCommodity[id];
    good.m_nID = id;
    good.m_nBuyCount = static_cast<uint16_t>(good.m_nBuyCount + 1);
    good.m_nSoldCount = sold;
}
