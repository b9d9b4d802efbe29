#pragma once
// The arena shop: offers priced in reputation and the refreshes of the day. The client
// reads it from the arena shop block; the generation serves the server and draws from
// the shared generator as the caller left it.
#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"
#include "model/CProp.h"
#include "model/Commodity.h"

#include <cstdint>
#include <vector>

class CBufFile;
class IBufReader;

class COfflinePvPShop : public CReferenceObject
{
public:
    static constexpr unsigned short OFFER_LEVEL = 30;
    static constexpr unsigned char OFFER_QUALITY = 5;
    static constexpr unsigned int OFFER_PRICE = 500;

    explicit COfflinePvPShop(IBufReader& in);

    // Without the block's marker the shop is unchanged.
    void InitOfflinePvShop(IBufReader& in);
    void PackOfflinePvShopData(CBufFile& out) const;

    void Refresh() { TenZhuangBeiID(); }
    // Null for an unknown template.
    CReference<CProp> BuySingle(unsigned short id);
    void ModifyRefreshTime(unsigned short n) { m_nRefreshTimes = static_cast<uint16_t>(m_nRefreshTimes + n); }

    const std::vector<Commodity>& GetOffers() const { return m_vecOffers; }
    unsigned short GetRefreshTimes() const { return m_nRefreshTimes; }
    unsigned long long GetLastRefreshTime() const { return m_nLastRefreshTime; }

private:
    void TenZhuangBeiID();
    void CreateZhuangbei(unsigned short level);

    std::vector<Commodity> m_vecOffers;
    uint16_t m_nRefreshTimes = 0;
    uint64_t m_nLastRefreshTime = 0;
};
