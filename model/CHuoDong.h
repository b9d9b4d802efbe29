#pragma once
// The player's view of the time-limited activities: the server-wide recharge with its
// total and ranking, the recharge reward ratio, the first-recharge double, the limited
// sale with the goods bought, and the open-server period. A slot is filled by its part
// of a block and emptied only by its close operation.
#include "CommonFile/CReferenceObject.h"
#include "model/HuoDongData.h"
#include "model/LimitSaleCommodity.h"
#include "model/RechargeEvent.h"
#include "model/RechargePlayerRanking.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CBufFile;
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

    void ModfiyTotalRechargeAmount(int n) { m_nFullServiceRechargeAmount += n; }
    void CloseCurRechargeEvent() { m_pCurRechargeEvent.reset(); }
    void CloseCurDoubleRechargeEvent() { m_pCurDoubleRechargeEvent.reset(); }
    void CloseCurRechargeHuoDong() { m_pCurRechargeHuoDong.reset(); }
    void CloseCurLimitSaleEvent() { m_pCurLimitSaleEvent.reset(); }

    // Held and its end time not before now.
    bool IsRechargeHuoDongRunning() const;
    // Sets the bonus of the running reward-ratio activity: kind 2 gives 0.8, another
    // kind v gives 2.0 of kind v. False, buff untouched, when none is running.
    bool ApplyRechargeBuff(FullServiceChargeBuff& buff) const;

    bool HasNewPlayerPackage() const { return m_bNewPlayerPackage; }
    unsigned long long GetCreateTime() const { return m_nCreateTime; }
    const std::map<int, LimitSaleCommodity>& GetBuyCommodity() const { return m_mapBuyCommodity; }
    const std::vector<RechargePlayerRanking>& GetRechargePlayerList() const { return m_vecRanking; }
    bool HasCurRechargeEvent() const { return m_pCurRechargeEvent != nullptr; }
    const HuoDongData* GetCurRechargeEvent() const { return m_pCurRechargeEvent.get(); }
    bool HasCurDoubleRechargeEvent() const { return m_pCurDoubleRechargeEvent != nullptr; }
    const HuoDongData* GetCurDoubleRechargeEvent() const { return m_pCurDoubleRechargeEvent.get(); }
    bool HasCurLimitSaleEvent() const { return m_pCurLimitSaleEvent != nullptr; }
    unsigned long long GetLimitSaleEndTime() const
    {
        return m_pCurLimitSaleEvent ? m_pCurLimitSaleEvent->m_nEndTime : 0;
    }
    const RechargeEvent* GetCurRechargeHuoDong() const { return m_pCurRechargeHuoDong.get(); }
    long long GetFullServiceRechargeAmount() const { return m_nFullServiceRechargeAmount; }

    // The server's activity state, one for the process, and the player parts made from it.
    static void InitSystemHuoDong(IBufReader& in);
    // u16 n and n pairs of u32 goods id and u32 number sold.
    static void InitSystemLimitSaleStat(IBufReader& in);
    static void GetSystemLimitSaleStat(CBufFile& out);
    static void InitRechargEvent(const RechargeEvent& event);
    // The recharge part of a player's block: 1, the activity, the total, then 1 and the
    // reward ratio or 0; just 0 without a recharge activity.
    static void GetRechargeEvent(CBufFile& out);
    static void GetDoubleRechargeEvent(CBufFile& out);
    static void GetLimitSaleEvent(CBufFile& out);
    static void UpdateRechargeAmount(int n) { m_nTotalRechargeAmount += n; }
    // Types 1 recharge, 2 limited sale, 3 reward ratio, 4 double: absent or ended. Any
    // other type: false for 0, true otherwise.
    static bool IsExpired(uint8_t type);
    static void CloseRechargeEvent();
    static void CloseLimitSaleEvent();
    static void CloseDoubleRechargeEvent() { m_pDoubleRechargeEvent.reset(); }
    static void CloseRechargeHuoDong() { m_pRechargeHuoDong.reset(); }
    static int GetTotalRechargeAmount() { return m_nTotalRechargeAmount; }
    // This player's bought goods with the server-wide sold numbers: u16 n and the goods in
    // id order.
    void GetBuyCommodityList(CBufFile& out);
    // One more sold server-wide and bought by this player.
    void BuyLimitSale(int id);

private:
    // A present byte, then the record into the slot (made when empty); false, the slot
    // as it was, for an absent record.
    template <class T> static bool ReadSlot(IBufReader& in, std::unique_ptr<T>& slot);

    bool m_bNewPlayerPackage = false;
    uint64_t m_nCreateTime = 0;
    uint64_t m_nSecondTime = 0;
    std::map<int, LimitSaleCommodity> m_mapBuyCommodity;
    std::vector<RechargePlayerRanking> m_vecRanking;
    // Owned slots; a unique holder also keeps the model from being copied.
    std::unique_ptr<HuoDongData> m_pCurRechargeEvent;
    std::unique_ptr<HuoDongData> m_pCurDoubleRechargeEvent;
    std::unique_ptr<HuoDongData> m_pCurLimitSaleEvent;
    std::unique_ptr<RechargeEvent> m_pCurRechargeHuoDong;
    int64_t m_nFullServiceRechargeAmount = 0;

    static std::unique_ptr<HuoDongData> m_pRechargeEvent;
    static std::unique_ptr<HuoDongData> m_pDoubleRechargeEvent;
    static std::unique_ptr<HuoDongData> m_pLimitSaleEvent;
    static std::unique_ptr<RechargeEvent> m_pRechargeHuoDong;
    static int32_t m_nTotalRechargeAmount;
    static std::map<uint32_t, uint32_t> m_nSystemLimitSaleStat;
};
