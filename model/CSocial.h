#pragma once
// The player's three relation lists: 1 friends, 2 blacklist, 3 vengeance list, each
// with a flag saying whether it has been read.
#include "CommonFile/CReferenceObject.h"
#include "protocol/SPlayerInfoData.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class IBufReader;

class CSocial : public CReferenceObject
{
public:
    static constexpr uint8_t FRIENDS = 1;
    static constexpr uint8_t BLACKLIST = 2;
    static constexpr uint8_t VENGEANCE = 3;

    // Empty, no list read yet: a request may wait here before any list arrived.
    CSocial() = default;
    CSocial(IBufReader& in, uint8_t type);

    // Appends the list of that type (u16 count and the summaries) and sets its flag;
    // another type reads nothing.
    void InitList(IBufReader& in, uint8_t type);
    // Empties the list of that type, then reads it.
    void RefreshList(IBufReader& in, uint8_t type);

    void AddFriendList(const SPlayerInfoData& player) { m_vecFriends.push_back(player); }
    void AddBlacklist(const SPlayerInfoData& player) { m_vecBlacklist.push_back(player); }
    void AddVengeanceList(const SPlayerInfoData& player) { m_vecVengeance.push_back(player); }
    void RemoveFriendList(int id) { RemoveFirst(m_vecFriends, id); }
    void RemoveBlacklist(int id) { RemoveFirst(m_vecBlacklist, id); }
    void RemoveVengeanceList(int id) { RemoveFirst(m_vecVengeance, id); }
    // Scans from the start removing entries with that id; the entry after a removed
    // one is not tested.
    static void RemoveAll(std::vector<SPlayerInfoData>& list, unsigned int id);
    void Clear();

    // Null for a type other than 1 to 3.
    std::vector<SPlayerInfoData>* GetList(uint8_t type);
    bool IsListRead(uint8_t type) const { return type >= 1 && type <= 3 && m_bRead[type - 1]; }
    const std::vector<SPlayerInfoData>& GetFriendList() const { return m_vecFriends; }
    const std::vector<SPlayerInfoData>& GetBlacklist() const { return m_vecBlacklist; }
    const std::vector<SPlayerInfoData>& GetVengeanceList() const { return m_vecVengeance; }
    bool IsFriend(unsigned int id) const;

    // The players add requests were sent for, queued by relation type in the order
    // sent: the answer names no player, and the screen may show another one by the
    // time it arrives. The server answers each type's requests in order.
    void QueuePendingAddition(uint8_t type, const SPlayerInfoData& player) { m_mapPending[type].push_back(player); }
    bool TakePendingAddition(uint8_t type, SPlayerInfoData& out);

private:
    static void RemoveFirst(std::vector<SPlayerInfoData>& list, int id);

    std::vector<SPlayerInfoData> m_vecFriends;
    std::vector<SPlayerInfoData> m_vecBlacklist;
    std::vector<SPlayerInfoData> m_vecVengeance;
    bool m_bRead[3] = { false, false, false };
    std::map<uint8_t, std::deque<SPlayerInfoData>> m_mapPending;
};
