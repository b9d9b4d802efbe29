/*
 * Keeps the relation lists and the queue of players awaiting an answer to an add request. GetList
 * turns a type into its list, and the reading methods go through it, so an unknown type consumes
 * no input. Reading sets the list's flag even when the list turns out empty.
 */
#include "model/CSocial.h"

#include "CommonFile/IBufReader.h"
#include "protocol/ReadCountedList.h"

CSocial::CSocial(IBufReader& in, uint8_t type)
{
    InitList(in, type);
}

std::vector<SPlayerInfoData>* CSocial::GetList(uint8_t type)
{
    switch (type) {
    case FRIENDS:
        return &m_vecFriends;
    case BLACKLIST:
        return &m_vecBlacklist;
    case VENGEANCE:
        return &m_vecVengeance;
    default:
        return nullptr;
    }
}

void CSocial::InitList(IBufReader& in, uint8_t type)
{
    std::vector<SPlayerInfoData>* list = GetList(type);
    if (!list)
        return;
    ReadCountedList<uint16_t, SPlayerInfoData>(in, *list);
    // Types start at 1 and the flags at 0; GetList has already ruled out other values.
    m_bRead[type - 1] = true;
}

void CSocial::RefreshList(IBufReader& in, uint8_t type)
{
    std::vector<SPlayerInfoData>* list = GetList(type);
    if (!list)
        return;
    list->clear();
    InitList(in, type);
}

// Pending additions are kept: only the lists and their flags are reset.
void CSocial::Clear()
{
    m_vecFriends.clear();
    m_vecBlacklist.clear();
    m_vecVengeance.clear();
    m_bRead[0] = m_bRead[1] = m_bRead[2] = false;
}

bool CSocial::IsFriend(unsigned int id) const
{
    for (const SPlayerInfoData& player : m_vecFriends)
        if (player.m_nPlayerID == id)
            return true;
    return false;
}

void CSocial::RemoveFirst(std::vector<SPlayerInfoData>& list, int id)
{
    // The id is compared as unsigned, so -1 matches a stored 4294967295.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->m_nPlayerID == static_cast<unsigned int>(id)) {
            list.erase(it);
            return;
        }
}

void CSocial::RemoveAll(std::vector<SPlayerInfoData>& list, unsigned int id)
{
    // After a removal the scan goes on at the next position: the entry that moved
    // into the gap is not tested.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].m_nPlayerID == id)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

bool CSocial::TakePendingAddition(uint8_t type, SPlayerInfoData& out)
{
    auto it = m_mapPending.find(type);
    // A queue that was drained stays in the map, hence the test for empty as well as for missing.
    // On false, out is unchanged.
    if (it == m_mapPending.end() || it->second.empty())
        return false;
    out = it->second.front();
    it->second.pop_front();
    return true;
}
