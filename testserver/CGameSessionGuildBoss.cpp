// The session's answers to the guild boss: an officer opens it at the guild's level, a
// member joins it once and deals the combat power of this server's copy of the
// character as damage, and a joined member buys its buff for diamonds. Every change is
// sent as the guild boss block to each member playing now.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SConsortiaBattleItem.h"
#include "model/CPlayer.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/GuildMessages.h"

#include <algorithm>
#include <string>

namespace {

// How long an opened boss stays, in ms of the wall clock the client counts down by.
constexpr uint64_t BATTLE_MS = 60ull * 60ull * 1000ull;
constexpr uint32_t BUFF_DIAMONDS = 20;
constexpr uint8_t MAX_BUFFS = 10;

} // namespace

void CGameSession::SyncGuildBattle(const CGuildHall::SGuild& guild)
{
    CBufFile block;
    CGuildHall::WriteBattle(block, guild);
    const std::string bytes = Bytes(block);
    m_pServer->TellSessions([&](CGameSession& session) {
        const CPlayer* member = session.Played();
        if (member && member->GetConsortiaID() == guild.ID)
            session.SendAndApply(Zeroed<CS2C_SyncConsortiaBattleData>(), bytes);
    });
}

void CGameSession::OnCreateGuildBattle(const void*)
{
    CGuildHall::SGuild* own = CharacterGuild();
    CGuildHall::SGuild* guild = OfficerGuild(own ? own->ID : 0, false, "guild boss");
    const SConsortiaBattleItem* row = guild ? CFormula::Inst().GetConsortiaBattleData(guild->Level) : nullptr;
    if (!row || guild->BattleID != 0) {
        if (guild)
            m_pServer->Say("guild boss refused: " + std::string(row ? "already open" : "no boss at this level"));
        return;
    }
    guild->BattleID = m_pServer->NextSeed() | 1u;
    guild->BattleLevel = guild->Level;
    guild->BossHp = static_cast<int32_t>(row->Values[1]);
    guild->BuffCount = 0;
    guild->BattleEnd = GetLocalTime() + BATTLE_MS;
    guild->Joined.clear();
    m_pServer->Say("guild boss " + row->Name + " opened for " + guild->Name + ": " + std::to_string(guild->BossHp)
        + " hit points");
    SyncGuildBattle(*guild);
}

void CGameSession::OnJoinGuildBattle(const void*)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    const uint32_t id = player ? player->GetPlayerID() : 0;
    const bool joined = guild
        && std::any_of(guild->Joined.begin(), guild->Joined.end(), [id](const auto& j) { return j.first == id; });
    if (!guild || guild->BattleID == 0 || guild->BossHp <= 0 || joined || GetLocalTime() >= guild->BattleEnd) {
        m_pServer->Say("guild boss join refused");
        return;
    }
    // A buff bought adds a tenth of the damage each.
    const uint64_t damage = uint64_t { player->GetZhanli() } * (10u + guild->BuffCount) / 10u;
    const auto dealt = static_cast<uint32_t>(std::min<uint64_t>(damage, static_cast<uint64_t>(guild->BossHp)));
    guild->BossHp -= static_cast<int32_t>(dealt);
    guild->Joined.emplace_back(id, dealt);
    m_pServer->Say("guild boss joined by " + player->GetPlayerName() + ": " + std::to_string(dealt) + " damage, "
        + std::to_string(guild->BossHp) + " hit points left");
    SyncGuildBattle(*guild);
}

void CGameSession::OnBuyGuildBattleBuff(const void*)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    if (!guild || guild->BattleID == 0 || guild->BuffCount >= MAX_BUFFS || player->GetDiamond() < BUFF_DIAMONDS) {
        m_pServer->Say("guild boss buff refused");
        return;
    }
    auto paid = Zeroed<CS2C_ModifyDiamond>();
    paid.m_nDelta = -static_cast<int>(BUFF_DIAMONDS);
    SendAndApply(paid);
    ++guild->BuffCount;
    m_pServer->Say("guild boss buff " + std::to_string(guild->BuffCount) + " bought by " + player->GetPlayerName());
    SyncGuildBattle(*guild);
}
