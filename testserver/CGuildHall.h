#pragma once
// The loopback server's guilds: a few made at start, and those its players found. Each
// keeps its members and the day each last signed in. Lock held in every call.
#include "model/ConsortiaPlayerData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CBufFile;

class CGuildHall
{
public:
    struct SGuild
    {
        uint32_t ID = 0;
        std::string Name;
        uint32_t Exp = 0;
        uint32_t ChairmanID = 0;
        // 0 for none.
        uint32_t ViceChairmanID = 0;
        uint8_t Level = 1;
        uint32_t MinFightingForce = 0;
        std::string Created;
        std::vector<ConsortiaPlayerData> Members;
        // Member id -> the server's day number of the last sign-in.
        std::map<uint32_t, uint64_t> SignedOn;
        // The guild boss while it is open (its id 0 otherwise): the level it was opened
        // at, its hit points left, the buffs bought, its end and who joined it with the
        // damage each dealt.
        uint32_t BattleID = 0;
        uint8_t BattleLevel = 0;
        int32_t BossHp = 0;
        uint8_t BuffCount = 0;
        uint64_t BattleEnd = 0;
        std::vector<std::pair<uint32_t, uint32_t>> Joined;
    };

    CGuildHall();

    SGuild* ByID(uint32_t id);
    SGuild* ByName(const std::string& name);
    // A new guild of level 1 with its founder as chairman and only member.
    SGuild& Found(const std::string& name, const ConsortiaPlayerData& founder, const std::string& created);
    void Dissolve(uint32_t id);
    // The member limit of the guild's level; 0 for a level without a row.
    static unsigned int MemberLimit(const SGuild& guild);

    // The guild list: a 16-bit count, then at most n guilds, the highest level first.
    void WriteList(CBufFile& out, size_t n) const;
    // The guild block with its members, as the client reads it into its guild model.
    static void WriteBlock(CBufFile& out, const SGuild& guild);
    // The guild boss block: empty while no battle is open.
    static void WriteBattle(CBufFile& out, const SGuild& guild);
    // The member of that id; null for none.
    static ConsortiaPlayerData* Member(SGuild& guild, uint32_t id);
    std::string ListNames(size_t n) const;

private:
    std::vector<const SGuild*> Ranked(size_t n) const;

    std::vector<SGuild> m_Guilds;
    uint32_t m_nNextID = 301;
};
