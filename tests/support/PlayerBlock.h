#pragma once
// The player data block a test logs a player in with, built by named setters and
// written in the order CPlayer::InitFromData reads it: the base record, the unused
// u16, the bags, the summoned pet, the worn equipment, the statistics, then (not for a
// stored player) the arena counters, the daily runs, the boss, fast-battle and
// sky-tower limits, the prayer, the worship count and the research, and last the
// extended part. A section left unset is written empty: no items, no pet, no
// equipment, no statistics, zero counters, an absent marker. The extended part is
// written only when one of its setters was used.
//
//     SignIn(PlayerBlock().Level(20).Diamonds(30).Vip(1).FastBattles(2));
#include "model/CPlayer.h"
#include "model/EPlayerBattleType.h"
#include "model/EPlayerInventory.h"
#include "model/EPropType.h"
#include "model/InstituteData.h"
#include "model/PlayerDailyData.h"
#include "model/PlayerGroupBattleInfo.h"
#include "model/PlayerOnceProperty.h"
#include "model/PlayerTimesLimit.h"
#include "model/SPlayerPackData.h"
#include "protocol/SBattleStat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CPackageConn;
class CProp;

class PlayerBlock
{
public:
    // Player 4242 "Hero" of profession 1 at level 1, in no scene, no skill on a page;
    // every other field 0.
    PlayerBlock();

    // The base record.
    PlayerBlock& Id(uint32_t id) { return Set(m_Record.m_nPlayerID, id); }
    PlayerBlock& Name(const char* name);
    PlayerBlock& Work(uint16_t work) { return Set(m_Record.m_nWorkID, work); }
    PlayerBlock& Level(uint16_t level) { return Set(m_Record.m_nLevel, level); }
    PlayerBlock& Exp(uint32_t exp) { return Set(m_Record.m_nExp, exp); }
    PlayerBlock& Money(uint32_t money) { return Set(m_Record.m_nMoney, money); }
    PlayerBlock& Diamonds(uint32_t diamonds) { return Set(m_Record.m_nDiamond, diamonds); }
    PlayerBlock& Vip(uint16_t level) { return Set(m_Record.m_nVIPLevel, level); }
    // The world scene the player stands in (0: none) and the highest one reached.
    PlayerBlock& Scene(uint16_t id) { return Set(m_Record.m_nWorldSceneID, id); }
    PlayerBlock& MaxScene(uint16_t id) { return Set(m_Record.m_nMaxWorldSceneID, id); }
    // Skill-list indexes on the pages: every slot, or one; an index at or past the
    // list's end is an empty slot.
    PlayerBlock& SkillSlots(uint16_t index);
    PlayerBlock& SkillSlot(int page, int slot, uint16_t index);
    // The record itself, for the fields without a setter.
    SPlayerPackData& Record() { return m_Record; }
    const SPlayerPackData& Record() const { return m_Record; }

    // A bag's size; a bag given no size nor item is written with size 0.
    PlayerBlock& Bag(EPlayerInventory bag, uint16_t size);
    // An item at a slot of a bag, packed as it is now (the block takes it), or by the
    // record the server writes for it. Nothing checks that it belongs there.
    PlayerBlock& Item(EPlayerInventory bag, uint16_t slot, CProp* item);
    PlayerBlock& Item(EPlayerInventory bag, uint16_t slot, const std::string& record);
    // The summoned pet by its slot in the pet bag.
    PlayerBlock& CurPet(uint16_t slot) { return Set(m_nCurPet, slot); }
    // A worn piece at an equipment slot (0 weapon .. EQUIP_SLOT_COUNT - 1), packed as it is now.
    PlayerBlock& Wear(unsigned int slot, CProp* item);
    PlayerBlock& Statistics(const SBattleStat& stat) { return Set(m_Statistics, stat); }
    // The block of a stored player (an arena opponent's copy): it ends after the statistics.
    PlayerBlock& Stored() { return Set(m_bStored, true); }

    PlayerBlock& PvP(uint8_t refreshes, uint8_t challenges, uint8_t value);
    // One more daily-run record, in the order given.
    PlayerBlock& DailyRun(const PlayerDailyData& run);
    PlayerBlock& BossChallenges(uint16_t used, uint16_t bought = 0);
    PlayerBlock& FastBattles(uint16_t used, uint16_t bought = 0);
    PlayerBlock& Tower(uint16_t passed, uint16_t sweeps = 0, uint16_t serverPassed = 0);
    PlayerBlock& Pray(int64_t lastFree, int32_t count, bool flag);
    PlayerBlock& Chongbai(int32_t count) { return Set(m_Chongbai, count); }
    PlayerBlock& Institute(const InstituteData& research) { return Set(m_Institute, research); }

    // The extended part: the first-time flags, then the rest of it (arena, its shop,
    // the store, mail, activities) as the bytes their readers take.
    PlayerBlock& OnceFlags(const PlayerOnceProperty& flags) { return Set(m_OnceFlags, flags); }
    PlayerBlock& ExtendedTail(const std::string& bytes) { return Set(m_ExtendedTail, bytes); }

    EPlayerBattleType Type() const
    {
        return m_bStored ? PLAYER_BATTLE_TYPE_STORED : PLAYER_BATTLE_TYPE_PLAYING;
    }
    // The whole block.
    std::string Bytes() const;
    // The base record alone (a login answer may carry no more).
    std::string RecordBytes() const;
    // Another player's details as the server sends them: the record, then the equipment.
    std::string InfoBytes() const;

    // Reads the block into player as its type (InitFromData); its result.
    bool ReadInto(CPlayer& player) const;

private:
    template <class T, class V> PlayerBlock& Set(T& field, V value)
    {
        field = static_cast<T>(value);
        return *this;
    }

    struct SBag
    {
        bool bSet = false;
        uint16_t nSize = 0;
        std::vector<std::pair<uint16_t, std::string>> items;
    };
    struct SPray
    {
        int64_t nLastFree;
        int32_t nCount;
        bool bFlag;
    };

    std::string EquipmentRecords() const;

    SPlayerPackData m_Record;
    std::array<SBag, PLAYER_INVENTORY_COUNT> m_Bags;
    uint16_t m_nCurPet = CPlayer::NO_PET;
    std::array<std::string, EQUIP_SLOT_COUNT> m_Worn;
    std::optional<SBattleStat> m_Statistics;
    bool m_bStored = false;
    uint8_t m_PvP[3] = {};
    std::optional<std::vector<PlayerDailyData>> m_DailyRuns;
    std::optional<PlayerTimesLimit> m_Boss;
    std::optional<PlayerTimesLimit> m_Fast;
    std::optional<PlayerGroupBattleInfo> m_Tower;
    std::optional<SPray> m_Pray;
    std::optional<int32_t> m_Chongbai;
    std::optional<InstituteData> m_Institute;
    std::optional<PlayerOnceProperty> m_OnceFlags;
    std::optional<std::string> m_ExtendedTail;
};

// A player read from the block and logged in (OnLoginOK), not the main one and without
// a connection; the read must succeed, and its login's lines are taken from the channels.
std::unique_ptr<CPlayer> LoggedInPlayer(const PlayerBlock& block);
// The same from a block's bytes (as a player writes them with PackData).
std::unique_ptr<CPlayer> LoggedInPlayer(
    const std::string& bytes, EPlayerBattleType type = PLAYER_BATTLE_TYPE_PLAYING);
// The same as the main player, sending through conn (null: requests are dropped).
CPlayer* LogInMainPlayer(const PlayerBlock& block, CPackageConn* conn);
