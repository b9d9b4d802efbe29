#pragma once
// The player's guild as the client knows it: identity, officers, level, members and
// the guild shop. The shop's generation and purchase serve the server and draw from
// the shared generator as the caller left it.
#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"
#include "model/CProp.h"
#include "model/Commodity.h"
#include "model/ConsortiaPlayerData.h"

#include <cstdint>
#include <string>
#include <vector>

class CBufFile;
class IBufReader;

class CConsortia : public CReferenceObject
{
public:
    static constexpr int LAST_SHOP_ROW = 12;
    static constexpr size_t SHOP_OFFERS = 7;
    // A table that can never list seven rows would retry for ever; after this many
    // passes the shorter list is taken.
    static constexpr int MAX_SELECTION_PASSES = 100;

    // A new guild on the server.
    CConsortia(int chairmanID, int consortiaID);
    explicit CConsortia(IBufReader& in);

    // Reads the guild block; members are appended to the list.
    void Init(IBufReader& in);
    // Empties the member list, then Init.
    void Refresh(IBufReader& in);

    void AddPlayer(const ConsortiaPlayerData& member) { m_vecPlayers.push_back(member); }
    void RemovePlayer(int id);
    void SetLevel(unsigned char level) { m_nLevel = level; }
    void ModifyExt(int n) { m_nExp += static_cast<uint32_t>(n); }
    void ModifyPopulation(int n) { m_nPopulation = static_cast<uint8_t>(m_nPopulation + n); }
    void ModifyMinFightingForce(int n) { m_nMinFightingForce = static_cast<uint32_t>(n); }
    void ModifyRefreshTime(unsigned short n)
    {
        m_nShopRefreshTimes = static_cast<uint16_t>(m_nShopRefreshTimes + n);
    }
    // 0 dismisses: the first member with role 2 becomes a plain member.
    void ModifyViceChairmanID(int id);
    // The member an appointment request was sent for: its answer names nobody, and the
    // management screen's selection may have moved on by then. 0 when none is pending.
    void SetPendingViceChairman(unsigned int id) { m_nPendingViceChairman = id; }
    unsigned int TakePendingViceChairman()
    {
        const unsigned int id = m_nPendingViceChairman;
        m_nPendingViceChairman = 0;
        return id;
    }
    void ModifyPalyerContribution(int id, unsigned int n);
    void ModifyPalyerContribution(unsigned int n)
    {
        ModifyPalyerContribution(static_cast<int>(m_nChairmanID), n);
    }

    // The guild shop block; without its marker the shop is unchanged.
    void InitConsortiaShop(IBufReader& in);
    void PackConsortiaShopData(CBufFile& out) const;
    void RefreshWuping();
    // Null for an unknown template.
    CReference<CProp> BuySingle(unsigned short id);

    // Offer test of one guild shop row: class 100 always, another class after one
    // draw; a row beyond the table costs no draw.
    static bool FindWuping(int row);

    unsigned int GetConsortiaID() const { return m_nConsortiaID; }
    const std::string& GetConsortiaName() const { return m_strName; }
    unsigned int GetExt() const { return m_nExp; }
    unsigned int GetPlayerID() const { return m_nChairmanID; }
    unsigned char GetConsortLv() const { return m_nLevel; }
    unsigned char GetPopulation() const { return m_nPopulation; }
    unsigned int GetMinFightingForce() const { return m_nMinFightingForce; }
    unsigned int GetViceChairmanID() const { return m_nViceChairmanID; }
    const std::string& GetCreateTimeStr() const { return m_strCreateTime; }
    const std::string& GetPlayerName() const { return m_strChairmanName; }
    const std::string& GetViceChairmanName() const { return m_strViceChairmanName; }
    const std::vector<ConsortiaPlayerData>& GetPlayerList() const { return m_vecPlayers; }
    const std::vector<int>& GetShopRows() const { return m_vecShopRows; }
    const std::vector<Commodity>& GetShopOffers() const { return m_vecShopOffers; }
    unsigned short GetShopRefreshTimes() const { return m_nShopRefreshTimes; }
    unsigned long long GetShopLastRefreshTime() const { return m_nShopLastRefreshTime; }

private:
    ConsortiaPlayerData* FindPlayer(unsigned int id);
    void SevenID();
    void CreateWuping(int row);

    std::vector<int> m_vecShopRows;
    std::vector<Commodity> m_vecShopOffers;
    uint32_t m_nConsortiaID = 0;
    std::string m_strName;
    uint32_t m_nExp = 0;
    uint32_t m_nChairmanID = 0;
    uint8_t m_nLevel = 0;
    uint8_t m_nPopulation = 0;
    uint32_t m_nMinFightingForce = 0;
    uint32_t m_nViceChairmanID = 0;
    uint32_t m_nUnused1 = 0;
    uint64_t m_nUnused2 = 0;
    std::string m_strCreateTime;
    std::string m_strChairmanName;
    std::string m_strViceChairmanName;
    std::vector<ConsortiaPlayerData> m_vecPlayers;
    uint16_t m_nShopRefreshTimes = 0;
    uint64_t m_nShopLastRefreshTime = 0;
    uint32_t m_nPendingViceChairman = 0;
};
