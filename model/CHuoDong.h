#pragma once
// The player's view of the time-limited activities: the server-wide recharge with its
// total and ranking, the recharge reward ratio, the first-recharge double, the limited
// sale with the goods bought, and the open-server period. A slot is filled by its part
// of a block and emptied only by its close operation.
#include "CommonFile/ReferenceObject.h"
#include "model/HuoDongData.h"
#include "model/LimitSaleCommodity.h"
#include "model/RechargeEvent.h"
#include "model/RechargePlayerRanking.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class IBufReader;
struct FullServiceChargeBuff;

class CHuoDong : public CReferenceObject
{
public:
    static constexpr uint16_t MARKER = 0xFFFF;
    // The bonus kind whose factor lowers prices.
    static constexpr int PRICE_BONUS_KIND = 2;

    CHuoDong() = default;
    explicit CHuoDong(IBufReader& in);

    // The activity block; without its marker nothing changes.
    void InitHuoDong(IBufReader& in);
    void InitRechargeHuoDong(IBufReader& in);
    void InitDoubleRechargeHuoDong(IBufReader& in);
    void InitLimitSaleHuoDong(IBufReader& in);
    // u16 n and n goods of 12 bytes, stored by id; ids not above 0 are skipped.
    void InitLimitSaleCommodity(IBufReader& in);
    // Replaces the ranking: u16 n and n rows.
    void InitRechargePlayerList(IBufReader& in);

    void ModfiyTotalRechargeAmount(int n) { m_nTotalRechargeAmount += n; }
    void CloseCurRechargeEvent() { m_pRechargeEvent.reset(); }
    void CloseCurDoubleRechargeEvent() { m_pDoubleRechargeEvent.reset(); }
    void CloseCurRechargeHuoDong() { m_pRechargeHuoDong.reset(); }
    void CloseCurLimitSaleEvent() { m_pLimitSaleEvent.reset(); }

    // Held and its end time not before now.
    bool IsRechargeHuoDongRunning() const;
    // Sets the bonus of the running reward-ratio activity: kind 2 gives 0.8, another
    // kind v gives 2.0 of kind v. False, buff untouched, when none is running.
    bool ApplyRechargeBuff(FullServiceChargeBuff& buff) const;

    bool HasNewPlayerPackage() const { return m_bNewPlayerPackage; }
    unsigned long long GetCreateTime() const { return m_nCreateTime; }
    const std::map<int, LimitSaleCommodity>& GetBuyCommodity() const { return m_mapBuyCommodity; }
    const std::vector<RechargePlayerRanking>& GetRechargePlayerList() const { return m_vecRanking; }
    bool HasCurRechargeEvent() const { return m_pRechargeEvent != nullptr; }
    const HuoDongData* GetCurRechargeEvent() const { return m_pRechargeEvent.get(); }
    bool HasCurDoubleRechargeEvent() const { return m_pDoubleRechargeEvent != nullptr; }
    const HuoDongData* GetCurDoubleRechargeEvent() const { return m_pDoubleRechargeEvent.get(); }
    bool HasCurLimitSaleEvent() const { return m_pLimitSaleEvent != nullptr; }
    unsigned long long GetLimitSaleEndTime() const { return m_pLimitSaleEvent ? m_pLimitSaleEvent->m_nEndTime : 0; }
    const RechargeEvent* GetCurRechargeHuoDong() const { return m_pRechargeHuoDong.get(); }
    long long GetFullServiceRechargeAmount() const { return m_nTotalRechargeAmount; }

private:
    // An absent record (present byte 0) leaves the slot as it was.
    template <class T> static void ReadSlot(IBufReader& in, std::unique_ptr<T>& slot);

    bool m_bNewPlayerPackage = false;
    uint64_t m_nCreateTime = 0;
    uint64_t m_nSecondTime = 0;
    std::map<int, LimitSaleCommodity> m_mapBuyCommodity;
    std::vector<RechargePlayerRanking> m_vecRanking;
    // Owned slots; a unique holder also keeps the model from being copied.
    std::unique_ptr<HuoDongData> m_pRechargeEvent;
    std::unique_ptr<HuoDongData> m_pDoubleRechargeEvent;
    std::unique_ptr<HuoDongData> m_pLimitSaleEvent;
    std::unique_ptr<RechargeEvent> m_pRechargeHuoDong;
    int64_t m_nTotalRechargeAmount = 0;
};
