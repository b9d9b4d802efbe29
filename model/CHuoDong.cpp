#include "model/CHuoDong.h"

#include "CommonFile/Convert.h"
#include "CommonFile/IBufReader.h"
#include "data/LocalTime.h"
#include "protocol/FullServiceChargeBuff.h"
#include "protocol/ReadCountedList.h"

CHuoDong::CHuoDong(IBufReader& in)
{
    InitHuoDong(in);
}

template <class T> void CHuoDong::ReadSlot(IBufReader& in, std::unique_ptr<T>& slot)
{
    if (in.Read<uint8_t>() == 0)
        return;
    if (!slot)
        slot = std::make_unique<T>();
    slot->Read(in);
}

void CHuoDong::InitHuoDong(IBufReader& in)
{
    if (in.Read<uint16_t>() != MARKER)
        return;
    InitRechargeHuoDong(in);
    InitDoubleRechargeHuoDong(in);
    InitLimitSaleHuoDong(in);
    m_bNewPlayerPackage = in.Read<uint8_t>() != 0;
    if (m_bNewPlayerPackage) {
        in.Read(m_nCreateTime);
        in.Read(m_nSecondTime);
    }
    InitLimitSaleCommodity(in);
}

void CHuoDong::InitRechargeHuoDong(IBufReader& in)
{
    if (in.Read<uint8_t>() == 0)
        return;
    if (!m_pRechargeEvent)
        m_pRechargeEvent = std::make_unique<HuoDongData>();
    m_pRechargeEvent->Read(in);
    // Sent as i32; sign-extended so a negative total stays negative.
    m_nTotalRechargeAmount = in.Read<int32_t>();
    ReadSlot(in, m_pRechargeHuoDong);
}

void CHuoDong::InitDoubleRechargeHuoDong(IBufReader& in)
{
    ReadSlot(in, m_pDoubleRechargeEvent);
}

void CHuoDong::InitLimitSaleHuoDong(IBufReader& in)
{
    ReadSlot(in, m_pLimitSaleEvent);
}

void CHuoDong::InitLimitSaleCommodity(IBufReader& in)
{
    uint16_t n = in.Read<uint16_t>();
    for (uint16_t i = 0; i < n && in.GetBytesLeft() >= sizeof(LimitSaleCommodity); ++i) {
        LimitSaleCommodity good;
        in.Read(good);
        if (good.m_nID <= 0)
            continue;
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
    return m_pRechargeHuoDong && m_pRechargeHuoDong->m_nEndTime >= GetLocalTime();
}

bool CHuoDong::ApplyRechargeBuff(FullServiceChargeBuff& buff) const
{
    if (!IsRechargeHuoDongRunning())
        return false;
    int kind = Convert::StringTo<int>(m_pRechargeHuoDong->m_strText);
    if (kind == PRICE_BONUS_KIND)
        buff.SetBuffRatio(0.8f, PRICE_BONUS_KIND);
    else
        buff.SetBuffRatio(2.0f, static_cast<unsigned char>(kind));
    return true;
}
