#pragma once
// The random store: goods, equipment and material offers, and the daily gold-coin
// exchange counters. The client reads it from the store block; generation and purchase
// bookkeeping serve the server and draw from the shared generator in whatever state
// the caller left it.
#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"
#include "model/CProp.h"
#include "model/Commodity.h"

#include <cstdint>
#include <vector>

class IBufReader;
struct PlayerTimesLimit;

class CStore : public CReferenceObject
{
public:
    // Rows 0 to 36 hold goods and equipment, 37 to 50 materials.
    static constexpr int LAST_GOODS_ROW = 36;
    static constexpr int FIRST_MATERIAL_ROW = 37;
    static constexpr int LAST_MATERIAL_ROW = 50;
    static constexpr size_t OFFERS_PER_PAGE = 10;
    // A table that can never list ten rows would keep a selection retrying for ever;
    // after this many passes the shorter list is taken.
    static constexpr int MAX_SELECTION_PASSES = 100;

    explicit CStore(IBufReader& in);
    CStore(IBufReader& in, const PlayerTimesLimit& limit);

    // Derives the exchange counters from the record, then reads the three lists.
    void Init(IBufReader& in, const PlayerTimesLimit& limit);
    // Replaces the three offer lists (u8 count and the offers each); the row lists stay.
    void Init(IBufReader& in);

    void Refresh(int level);
    void RefreshWuping();
    void RefreshZhuangBei(int level);
    void RefreshCailiao();

    // Page 0 goods, 1 equipment; null for another page or an unknown template.
    CReference<CProp> StoreBuySingle(int page, unsigned short id);
    void DeleteWuPingID(unsigned short id);
    void ModifyGoldCoinExchangeCount(unsigned short n);

    // The money worth of n diamonds (32-bit, wrapping).
    static unsigned int DiamodToMoney(unsigned int n) { return n * 10000u; }

    // Offer test of one row for goods (kind 1) and equipment (kind 2): class 100 always,
    // any other class after one draw; a missing row or another kind costs no draw.
    static bool FindWuping(int row);
    static bool FindZhuangbei(int row);
    static bool FindCailiao(int row);

    // The equipment level offered at player level L for a row's step s, 1 to 50.
    static int ProducePropLevel(int L, int s);
    // Price rules of equipment offers (quality 3 or 4, steps 0, 5 and -5; else 0).
    static unsigned int OtherEquipPrice(unsigned char quality, unsigned short L, int s);
    static unsigned int HandEquipPrice(unsigned char quality, unsigned short L, int s);
    static unsigned int SubWeaponEquipPrice(unsigned char quality, unsigned short L, int s);

    const std::vector<int>& GetGoodsRows() const { return m_vecGoodsRows; }
    const std::vector<int>& GetEquipmentRows() const { return m_vecEquipmentRows; }
    const std::vector<int>& GetMaterialRows() const { return m_vecMaterialRows; }
    const std::vector<Commodity>& GetGoodsOffers() const { return m_vecGoods; }
    const std::vector<Commodity>& GetEquipmentOffers() const { return m_vecEquipment; }
    const std::vector<Commodity>& GetMaterialOffers() const { return m_vecMaterial; }
    unsigned short GetGoldCoinExchangeCount() const { return m_nGoldCoinExchangeCount; }
    unsigned short GetBuyGoldCoinExchangeCount() const { return m_nBuyGoldCoinExchangeCount; }
    unsigned long long GetGoldCoinExchangeLastTime() const { return m_nGoldCoinExchangeLastTime; }

private:
    void TenID();
    void TenID2();
    void CailiaoID();
    void SelectGoods();
    void SelectEquipment();
    // The refill after TenID2: true when a pass tested any row.
    bool RefillEquipment();
    void MakeGoodsOffers();
    void MakeEquipmentOffers(int level);
    void CreateWuping(int row);
    void CreateCailiao(int row);
    void CreateZhuangbei(int row, int level);

    std::vector<int> m_vecGoodsRows;
    std::vector<int> m_vecEquipmentRows;
    std::vector<int> m_vecMaterialRows;
    std::vector<Commodity> m_vecGoods;
    std::vector<Commodity> m_vecEquipment;
    std::vector<Commodity> m_vecMaterial;
    uint16_t m_nGoldCoinExchangeCount = 0;
    uint16_t m_nBuyGoldCoinExchangeCount = 0;
    uint64_t m_nGoldCoinExchangeLastTime = 0;
};
