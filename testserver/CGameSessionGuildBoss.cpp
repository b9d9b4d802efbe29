// The session's answers to the guild boss: an officer opens it at the guild's level, a
// member joins it once and fights it in a battle both ends replay from its seed, and a
// joined member buys its buff for diamonds. The boss loses what it lost in the battle,
// raised by the buffs; the fighter is paid for it in money. Every change is sent as the
// guild boss block to each member playing now.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CReference.h"
#include "battle/CBattle.h"
#include "battle/CCharacter.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CSkill.h"
#include "battle/CWorldScene.h"
#include "battle/EBattleType.h"
#include "battle/SCharacterCreateContext.h"
#include "battle/SEnemyData.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "data/SConsortiaBattleItem.h"
#include "model/CPlayer.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/GuildMessages.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// How long an opened boss stays, in ms of the wall clock the client counts down by.
constexpr uint64_t BATTLE_MS = 60ull * 60ull * 1000ull;
constexpr uint32_t BUFF_DIAMONDS = 20;
constexpr uint8_t MAX_BUFFS = 10;
// The boss comes as a character record in the first enemy slot.
constexpr unsigned char CREATE_RECORD = 0;
constexpr unsigned char BOSS_SLOT = 3;
// The fighter's pay: one money for this much damage.
constexpr uint32_t DAMAGE_PER_MONEY = 10;

// The boss table gives the boss's name, level and hit points only: it fights with the
// values of the strongest scene boss not above its level (the weakest when all are).
const SEnemyData* FightingValues(uint16_t level)
{
    const SEnemyData* best = nullptr;
    const SEnemyData* weakest = nullptr;
    for (const CWorldScene* scene : CWorldScene::GetAllWorldScenes()) {
        const SEnemyData* boss = scene ? CEnemyCharacter::GetEnemyDataByID(scene->m_nBossID) : nullptr;
        if (!boss)
            continue;
        if (!weakest || boss->Level < weakest->Level)
            weakest = boss;
        if (boss->Level <= level && (!best || boss->Level > best->Level))
            best = boss;
    }
    return best ? best : weakest;
}

// The joined member's entry (its id and the damage it dealt), null when it has not joined.
std::pair<uint32_t, uint32_t>* JoinedEntry(CGuildHall::SGuild* guild, uint32_t id)
{
    if (!guild)
        return nullptr;
    const auto found
        = std::find_if(guild->Joined.begin(), guild->Joined.end(), [id](const auto& j) { return j.first == id; });
    return found == guild->Joined.end() ? nullptr : &*found;
}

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

// The guild boss: opened by an officer, joined by a member (a battle the client
// replays, fought when the running one ends), and its buff bought.
void CGameSession::Answer(const CC2S_CreateConsortiaBattle&)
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

void CGameSession::Answer(const CC2S_JoinConsortiaBattle&)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    if (!guild || guild->BattleID == 0 || guild->BossHp <= 0
        || JoinedEntry(guild, player->GetPlayerID()) || GetLocalTime() >= guild->BattleEnd) {
        m_pServer->Say("guild boss join refused");
        return;
    }
    guild->Joined.emplace_back(player->GetPlayerID(), 0);
    m_pServer->Say("guild boss joined by " + player->GetPlayerName() + ", " + std::to_string(guild->BossHp)
        + " hit points left");
    SyncGuildBattle(*guild);
    Queue(BATTLE_TYPE_GUILD_BOSS, guild->BattleLevel);
}

bool CGameSession::WriteGuildBoss(CBufFile& tail, unsigned char& count) const
{
    const CGuildHall::SGuild* guild = CharacterGuild();
    const SConsortiaBattleItem* row = guild && guild->BattleID != 0 && guild->BossHp > 0
        ? CFormula::Inst().GetConsortiaBattleData(guild->BattleLevel)
        : nullptr;
    const SEnemyData* values = row ? FightingValues(row->BossLevel) : nullptr;
    if (!values)
        return false;
    SCharacterCreateContext ctx;
    std::strncpy(ctx.m_szName, row->Name.c_str(), sizeof ctx.m_szName - 1);
    ctx.m_nLevel = row->BossLevel;
    std::memcpy(ctx.m_nAttrs, values->Attrs, sizeof ctx.m_nAttrs);
    // The hit points the guild has left it, so a battle can end it.
    ctx.m_nAttrs[CHAR_ATTR_HP] = guild->BossHp;
    CReference<CCharacter> boss(new CCharacter());
    boss->CreateFromContext(ctx);
    boss->AddSkill(new CSkill(CEnemyCharacter::ATTACK_ACTION));
    tail.Write<unsigned char>(CREATE_RECORD);
    tail.Write<unsigned char>(BOSS_SLOT);
    boss->Pack(tail);
    ++count;
    return true;
}

void CGameSession::EndGuildBossBattle(const CBattle& battle)
{
    CPlayer* player = Character();
    CGuildHall::SGuild* guild = CharacterGuild();
    const CCharacter* boss = battle.GetCharacter(BOSS_SLOT);
    // The boss may have closed, or the character left its guild, while it fought.
    auto* joined = JoinedEntry(guild, player->GetPlayerID());
    if (!guild || guild->BattleID == 0 || !boss || !joined) {
        m_pServer->Say("guild boss battle of " + player->GetPlayerName() + " counts for nothing: the boss is gone");
        return;
    }
    const int32_t left = std::max(0, boss->GetAttr(CHAR_ATTR_HP));
    const auto lost = static_cast<uint32_t>(std::max(0, boss->GetMaxHp() - left));
    // A buff bought adds a tenth of the damage each; others may have hit it meanwhile.
    const uint64_t raised = uint64_t { lost } * (10u + guild->BuffCount) / 10u;
    const auto dealt
        = static_cast<uint32_t>(std::min<uint64_t>(raised, static_cast<uint64_t>(std::max(0, guild->BossHp))));
    guild->BossHp -= static_cast<int32_t>(dealt);
    joined->second += dealt;
    const uint32_t pay = dealt / DAMAGE_PER_MONEY;
    if (pay != 0) {
        auto money = Zeroed<CS2C_ModifyMoney>();
        money.m_nDelta = static_cast<int>(pay);
        SendAndApply(money);
    }
    m_pServer->Say("guild boss battle of " + player->GetPlayerName() + ": the boss lost " + std::to_string(lost)
        + " hit points, " + std::to_string(dealt) + " damage with " + std::to_string(guild->BuffCount) + " buffs, "
        + std::to_string(guild->BossHp) + " hit points left; paid " + std::to_string(pay) + " money");
    SyncGuildBattle(*guild);
}

void CGameSession::Answer(const CC2S_BuyConsortiaBuff&)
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
