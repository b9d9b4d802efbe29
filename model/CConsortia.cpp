/*
 * Holds the guild's data and runs its shop. A server block fills everything in one fixed order:
 * the identity fields, then the members if bytes remain, then the shop. Member roles are worked
 * out from the two officer ids while reading. A shop refresh first selects table rows by random
 * draws and then turns each row into an offer, so the number and order of draws affect all that
 * follows from the same generator.
 */
#include "model/CConsortia.h"

#include "CommonFile/IBufReader.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/ShopBlock.h"
#include "protocol/ReadCountedList.h"

// Both arguments are plain ints with the chairman first, so swapping them would compile unnoticed.
CConsortia::CConsortia(int chairmanID, int consortiaID)
    : m_nConsortiaID(static_cast<uint32_t>(consortiaID))
    , m_nChairmanID(static_cast<uint32_t>(chairmanID))
{
}

CConsortia::CConsortia(IBufReader& in)
{
    Init(in);
}

void CConsortia::Init(IBufReader& in)
{
    in.Read(m_nConsortiaID);
    // Emptied first so that nothing of the previous name can remain; the creation time is treated
    // the same way.
    m_strName.clear();
    in.Read(m_strName);
    in.Read(m_nExp);
    in.Read(m_nChairmanID);
    in.Read(m_nLevel);
    in.Read(m_nPopulation);
    in.Read(m_nMinFightingForce);
    in.Read(m_nViceChairmanID);
    in.Read(m_nUnused1);
    in.Read(m_nUnused2);
    m_strCreateTime.clear();
    in.Read(m_strCreateTime);
    // A block may end after the creation time; the member list is then left as it was.
    if (in.GetBytesLeft() > 0) {
        std::vector<ConsortiaPlayerData> members;
        ReadCountedList<uint16_t, ConsortiaPlayerData>(in, members);
        for (ConsortiaPlayerData& member : members) {
            // The chairman test comes first, so a player holding both ids counts as chairman. A
            // vice chairman id of 0 means there is none and matches nobody.
            if (member.m_Info.m_nPlayerID == m_nChairmanID) {
                member.m_nRole = ConsortiaPlayerData::ROLE_CHAIRMAN;
                m_strChairmanName = member.m_Info.m_strName;
            } else if (m_nViceChairmanID != 0 && member.m_Info.m_nPlayerID == m_nViceChairmanID) {
                member.m_nRole = ConsortiaPlayerData::ROLE_VICE_CHAIRMAN;
                m_strViceChairmanName = member.m_Info.m_strName;
            } else {
                member.m_nRole = ConsortiaPlayerData::ROLE_MEMBER;
            }
            m_vecPlayers.push_back(member);
        }
    }
    InitConsortiaShop(in);
}

void CConsortia::Refresh(IBufReader& in)
{
    // Init appends, so without this each refresh would list the members again.
    m_vecPlayers.clear();
    Init(in);
}

// The pointer leads into the vector: adding or removing a member can invalidate it.
ConsortiaPlayerData* CConsortia::FindPlayer(unsigned int id)
{
    for (ConsortiaPlayerData& member : m_vecPlayers)
        if (member.m_Info.m_nPlayerID == id)
            return &member;
    return nullptr;
}

// Only the list changes; the population and officer ids have their own Modify calls. Returning
// right after the erase matters, because the iterator is no longer valid.
void CConsortia::RemovePlayer(int id)
{
    for (auto it = m_vecPlayers.begin(); it != m_vecPlayers.end(); ++it)
        if (it->m_Info.m_nPlayerID == static_cast<uint32_t>(id)) {
            m_vecPlayers.erase(it);
            return;
        }
}

void CConsortia::ModifyViceChairmanID(int id)
{
    m_nViceChairmanID = static_cast<uint32_t>(id);
    if (id != 0) {
        if (ConsortiaPlayerData* member = FindPlayer(m_nViceChairmanID)) {
            member->m_nRole = ConsortiaPlayerData::ROLE_VICE_CHAIRMAN;
            m_strViceChairmanName = member->m_Info.m_strName;
        }
        return;
    }
    // The id is already 0 here, so the dismissed member is found by role.
    m_strViceChairmanName.clear();
    for (ConsortiaPlayerData& member : m_vecPlayers)
        if (member.m_nRole == ConsortiaPlayerData::ROLE_VICE_CHAIRMAN) {
            member.m_nRole = ConsortiaPlayerData::ROLE_MEMBER;
            return;
        }
}

void CConsortia::ModifyPalyerContribution(int id, unsigned int n)
{
    if (ConsortiaPlayerData* member = FindPlayer(static_cast<uint32_t>(id)))
        member->m_nContribution += n;
}

void CConsortia::InitConsortiaShop(IBufReader& in)
{
    SShopBlock::Read(in, m_nShopLastRefreshTime, m_nShopRefreshTimes, m_vecShopOffers);
}

void CConsortia::PackConsortiaShopData(CBufFile& out) const
{
    SShopBlock::Write(out, m_nShopLastRefreshTime, m_nShopRefreshTimes, m_vecShopOffers);
}

bool CConsortia::FindWuping(int row)
{
    // Refused before the cast, which would turn -1 into row 65535.
    if (row < 0)
        return false;
    const SConsortiaStore* data = CFormula::Inst().GetConsortiaStoreData(static_cast<unsigned short>(row));
    return data && DrawOfferClass(data->OfferClass);
}

// Tests rows 0 to 12 in order and stops at the seventh hit, so if rows 0 to 6 all pass, rows 7 to
// 12 cost no draw. It appends without clearing, and added counts this pass alone.
void CConsortia::SevenID()
{
    size_t added = 0;
    for (int row = 0; row <= LAST_SHOP_ROW && added < SHOP_OFFERS; ++row)
        if (FindWuping(row)) {
            m_vecShopRows.push_back(row);
            ++added;
        }
}

void CConsortia::RefreshWuping()
{
    // The first pass runs on the list the last refresh left; its draws count even
    // when the result is thrown away.
    SevenID();
    // Starts at 1 because one pass has already run. If 7 rows were left and that pass added 5, the
    // list holds 12, so it is cleared and drawn again until a pass gives exactly 7.
    for (int pass = 1; pass < MAX_SELECTION_PASSES && m_vecShopRows.size() != SHOP_OFFERS; ++pass) {
        m_vecShopRows.clear();
        SevenID();
    }
    m_vecShopOffers.clear();
    for (int row : m_vecShopRows)
        CreateWuping(row);
    m_nShopLastRefreshTime = GetLocalTime();
    m_nShopRefreshTimes = static_cast<uint16_t>(m_nShopRefreshTimes + 1);
}

// A row without data or without an item template yields no offer, so there can be fewer offers
// than selected rows.
void CConsortia::CreateWuping(int row)
{
    const SConsortiaStore* data = CFormula::Inst().GetConsortiaStoreData(static_cast<unsigned short>(row));
    if (!data)
        return;
    CPropTemplate* t = CPropTemplate::GetTemplateByID(data->Item);
    if (!t)
        return;
    // Made for its draws and its id and type; never kept.
    CReference<CProp> item(t->CreateProp());
    m_vecShopOffers.push_back(MakeCommodity(*item, data->Price, 0, 1.0f));
}

// An unknown template returns before the offers are touched. Otherwise the item is created first,
// and the returned reference keeps it alive for the caller.
CReference<CProp> CConsortia::BuySingle(unsigned short id)
{
    CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
    if (!t)
        return {};
    CReference<CProp> item(t->CreateProp());
    RemoveFirstOffer(m_vecShopOffers, id);
    return item;
}
