/*
 * Holds the guilds in one vector, which the constructor fills with the seeded ones, and writes
 * them out as a list, a full block or a battle block. Lookups return pointers straight into that
 * vector, so founding or dissolving a guild may leave earlier ones dangling. WriteList and
 * ListNames both take their order and cut from Ranked. The order and width of the fields written
 * are the wire format, so the reading side has to change with them.
 */
#include "testserver/CGuildHall.h"

#include "CommonFile/CBufFile.h"
#include "data/CFormula.h"

#include <algorithm>

namespace {

// What differs between the seeded guilds. Members is only a head count, from which the constructor
// makes up the members themselves.
struct SSeed
{
    const char* Name;
    uint8_t Level;
    uint32_t Exp;
    uint32_t MinFightingForce;
    size_t Members;
};

// Open to anyone, full, and too strong for a new character.
const SSeed SEEDS[] = {
    { "Ironclad", 3, 1234, 0, 5 },
    { "Silver Owls", 1, 300, 0, 12 },
    { "Dragonfall", 5, 12600, 5000000, 8 },
};

constexpr uint32_t SEED_MEMBER_ID = 800;

} // namespace

CGuildHall::CGuildHall()
{
    // Runs on across the guilds, so no two seeded members share an id: Ironclad gets 800 to 804,
    // Silver Owls 805 to 816, Dragonfall 817 to 824.
    uint32_t member = SEED_MEMBER_ID;
    for (const SSeed& seed : SEEDS) {
        SGuild guild;
        guild.ID = m_nNextID++;
        guild.Name = seed.Name;
        guild.Level = seed.Level;
        guild.Exp = seed.Exp;
        guild.MinFightingForce = seed.MinFightingForce;
        guild.Created = "2026-12-01";
        for (size_t i = 0; i < seed.Members; ++i) {
            ConsortiaPlayerData data;
            data.m_Info.m_nPlayerID = member++;
            data.m_Info.m_nWorkID = static_cast<uint16_t>(1 + i % 6);
            data.m_Info.m_strName = std::string(seed.Name) + " " + std::to_string(i + 1);
            data.m_Info.m_nLevel = static_cast<uint16_t>(20 + i);
            data.m_Info.m_nZhanli = 1000 * static_cast<uint32_t>(i + 1);
            guild.Members.push_back(data);
        }
        // front() needs a member, so a seed must have a head count of at least 1.
        guild.ChairmanID = guild.Members.front().m_Info.m_nPlayerID;
        m_Guilds.push_back(guild);
    }
}

CGuildHall::SGuild* CGuildHall::ByID(uint32_t id)
{
    for (SGuild& guild : m_Guilds)
        if (guild.ID == id)
            return &guild;
    return nullptr;
}

CGuildHall::SGuild* CGuildHall::ByName(const std::string& name)
{
    for (SGuild& guild : m_Guilds)
        if (guild.Name == name)
            return &guild;
    return nullptr;
}

// The returned reference points into the vector and holds only until the next founding or
// dissolving. The name is not compared with existing ones; of two equal names ByName finds the
// older guild.
CGuildHall::SGuild& CGuildHall::Found(
    const std::string& name, const ConsortiaPlayerData& founder, const std::string& created)
{
    SGuild guild;
    guild.ID = m_nNextID++;
    guild.Name = name;
    guild.ChairmanID = founder.m_Info.m_nPlayerID;
    guild.Created = created;
    guild.Members.push_back(founder);
    m_Guilds.push_back(guild);
    return m_Guilds.back();
}

void CGuildHall::Dissolve(uint32_t id)
{
    // remove_if moves the guilds that stay to the front and erase cuts off the rest, so an unknown
    // id changes nothing.
    m_Guilds.erase(std::remove_if(m_Guilds.begin(), m_Guilds.end(), [id](const SGuild& g) { return g.ID == id; }),
        m_Guilds.end());
}

unsigned int CGuildHall::MemberLimit(const SGuild& guild)
{
    const SConsortia* row = CFormula::Inst().GetConsortiaData(guild.Level);
    return row ? row->MemberLimit : 0;
}

std::vector<const CGuildHall::SGuild*> CGuildHall::Ranked(size_t n) const
{
    std::vector<const SGuild*> ranked;
    for (const SGuild& guild : m_Guilds)
        ranked.push_back(&guild);
    // Level decides, then experience, and guilds equal in both keep their founding order. The
    // seeds alone give Dragonfall (5), Ironclad (3), Silver Owls (1).
    std::stable_sort(ranked.begin(), ranked.end(), [](const SGuild* a, const SGuild* b) {
        return a->Level != b->Level ? a->Level > b->Level : a->Exp > b->Exp;
    });
    if (ranked.size() > n)
        ranked.resize(n);
    return ranked;
}

void CGuildHall::WriteList(CBufFile& out, size_t n) const
{
    const std::vector<const SGuild*> ranked = Ranked(n);
    out.Write(static_cast<uint16_t>(ranked.size()));
    for (const SGuild* guild : ranked) {
        out.Write(guild->ID);
        out.Write(guild->Name);
        out.Write(guild->Exp);
        out.Write(guild->ChairmanID);
        // Needs a guild with at least one member. The constructor and Found both put the chairman
        // first.
        out.Write(guild->Members.front().m_Info.m_strName);
        out.Write(guild->Level);
        out.Write(static_cast<uint8_t>(guild->Members.size()));
        out.Write(guild->MinFightingForce);
    }
}

std::string CGuildHall::ListNames(size_t n) const
{
    std::string names;
    for (const SGuild* guild : Ranked(n))
        names += (names.empty() ? "" : ", ") + guild->Name;
    return names.empty() ? "none" : names;
}

void CGuildHall::WriteBlock(CBufFile& out, const SGuild& guild)
{
    out.Write(guild.ID);
    out.Write(guild.Name);
    out.Write(guild.Exp);
    out.Write(guild.ChairmanID);
    out.Write(guild.Level);
    out.Write(static_cast<uint8_t>(guild.Members.size()));
    out.Write(guild.MinFightingForce);
    out.Write(guild.ViceChairmanID);
    // The template argument fixes the width of these constant fields; a bare 0 would be an int.
    out.Write<uint32_t>(0);
    out.Write<uint64_t>(0);
    out.Write(guild.Created);
    out.Write(static_cast<uint16_t>(guild.Members.size()));
    for (const ConsortiaPlayerData& member : guild.Members) {
        member.m_Info.Write(out);
        out.Write(member.m_nContribution);
    }
}

void CGuildHall::WriteBattle(CBufFile& out, const SGuild& guild)
{
    if (guild.BattleID == 0)
        return;
    out.Write(guild.BattleID);
    out.Write(guild.BattleLevel);
    out.Write(guild.BossHp);
    out.Write(guild.BuffCount);
    out.Write<uint32_t>(0);
    out.Write(guild.BattleEnd);
    for (const auto& joined : guild.Joined) {
        out.Write(joined.first);
        out.Write(joined.second);
    }
}

ConsortiaPlayerData* CGuildHall::Member(SGuild& guild, uint32_t id)
{
    for (ConsortiaPlayerData& member : guild.Members)
        if (member.m_Info.m_nPlayerID == id)
            return &member;
    return nullptr;
}
