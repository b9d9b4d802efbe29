/*
 * Builds the bytes a player is initialised from, so a test states only the values it cares about
 * and runs them through the real reader. The constructor fills a default record, the chained
 * setters change it or store optional parts, and Bytes writes everything in one fixed order. Props
 * are packed as soon as they are handed over, so a block holds their bytes and not the objects.
 * The functions at the end pass the bytes to CPlayer::InitFromData and, for a logged-in player, go
 * on to OnLoginOK.
 */
#include "support/PlayerBlock.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "CommonFile/CReference.h"
#include "app/CGame.h"
#include "model/CProp.h"
#include "protocol/FixedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// MARKER and END_OF_SLOTS share a value but stand in different places: one announces an optional
// part, the other closes a bag's item list. Slot 0xffff therefore cannot hold an item.
constexpr uint16_t MARKER = 0xffff;
constexpr uint16_t ABSENT = 0;
constexpr uint16_t END_OF_SLOTS = 0xffff;

void Append(CBufFile& out, const std::string& bytes)
{
    // One Write takes at most 0xffff bytes, as its length is an unsigned short: 70000 bytes go out
    // as 65535 and then 4465.
    for (size_t at = 0; at < bytes.size(); at += 0xffff) {
        const size_t n = std::min<size_t>(bytes.size() - at, 0xffff);
        out.Write(bytes.data() + at, static_cast<unsigned short>(n));
    }
}

std::string Packed(CProp* item)
{
    // Held while packed, and freed with the hold when nobody else holds it.
    CReference<CProp> hold(item);
    CBufFile out;
    item->Pack(out);
    return std::string(out.GetBuffer(), out.GetBufLen());
}

// A section behind its u16 length.
void WriteSection(CBufFile& out, const std::string& bytes)
{
    // The length is 16 bits wide, so a section has to stay within 65535 bytes.
    out.Write(static_cast<uint16_t>(bytes.size()));
    Append(out, bytes);
}

// An absent value still leaves its zero word, which keeps the parts after it in place.
template <class T> void WriteMarked(CBufFile& out, const std::optional<T>& value)
{
    if (!value) {
        out.Write(ABSENT);
        return;
    }
    out.Write(MARKER);
    out.Write(*value);
}

std::string Str(const CBufFile& buf)
{
    return buf.GetBufLen() ? std::string(buf.GetBuffer(), buf.GetBufLen()) : std::string();
}

} // namespace

PlayerBlock::PlayerBlock()
{
    // Comes before the other assignments, which it would wipe. It also gives any padding a fixed
    // value, as the record is copied out as raw memory.
    std::memset(&m_Record, 0, sizeof m_Record);
    m_Record.m_nPlayerID = 4242;
    m_Record.m_nWorkID = 1;
    SetFixedText(m_Record.m_szName, "Hero");
    m_Record.m_nLevel = 1;
    SkillSlots(0xffff);
}

PlayerBlock& PlayerBlock::Name(const char* name)
{
    SetFixedText(m_Record.m_szName, name);
    return *this;
}

// Overwrites every slot on every page, so call it before SkillSlot, not after.
PlayerBlock& PlayerBlock::SkillSlots(uint16_t index)
{
    for (auto& page : m_Record.m_nSkillPages)
        for (auto& slot : page)
            slot = index;
    return *this;
}

// Neither index is checked; both must lie inside m_nSkillPages.
PlayerBlock& PlayerBlock::SkillSlot(int page, int slot, uint16_t index)
{
    m_Record.m_nSkillPages[page][slot] = index;
    return *this;
}

// Setting one bag makes Bytes write all of them. Item leaves the size alone, so a bag's size
// changes only here.
PlayerBlock& PlayerBlock::Bag(EPlayerInventory bag, uint16_t size)
{
    m_Bags[bag].bSet = true;
    m_Bags[bag].nSize = size;
    return *this;
}

PlayerBlock& PlayerBlock::Item(EPlayerInventory bag, uint16_t slot, CProp* item)
{
    return Item(bag, slot, Packed(item));
}

// Takes a ready record, so a test can supply bytes that no prop would pack. Naming a slot twice
// writes two entries in call order; the first is not replaced.
PlayerBlock& PlayerBlock::Item(EPlayerInventory bag, uint16_t slot, const std::string& record)
{
    m_Bags[bag].bSet = true;
    m_Bags[bag].items.emplace_back(slot, record);
    return *this;
}

PlayerBlock& PlayerBlock::Wear(unsigned int slot, CProp* item)
{
    // at() throws for a slot out of range, and a second call for the same slot replaces the first
    // piece.
    m_Worn.at(slot) = Packed(item);
    return *this;
}

PlayerBlock& PlayerBlock::PvP(uint8_t refreshes, uint8_t challenges, uint8_t value)
{
    m_PvP[0] = refreshes;
    m_PvP[1] = challenges;
    m_PvP[2] = value;
    return *this;
}

PlayerBlock& PlayerBlock::DailyRun(const PlayerDailyData& run)
{
    // The list exists only after a first run, so a block without runs writes ABSENT and not a
    // marker with a count of 0. The count is one byte, which allows 255 runs.
    if (!m_DailyRuns)
        m_DailyRuns.emplace();
    m_DailyRuns->push_back(run);
    return *this;
}

PlayerBlock& PlayerBlock::BossChallenges(uint16_t used, uint16_t bought)
{
    // Starts from a fresh value, so nothing from an earlier call remains.
    m_Boss = PlayerTimesLimit {};
    m_Boss->m_nCount = used;
    m_Boss->m_nBuyCount = bought;
    return *this;
}

PlayerBlock& PlayerBlock::FastBattles(uint16_t used, uint16_t bought)
{
    m_Fast = PlayerTimesLimit {};
    m_Fast->m_nCount = used;
    m_Fast->m_nBuyCount = bought;
    return *this;
}

PlayerBlock& PlayerBlock::Tower(uint16_t passed, uint16_t sweeps, uint16_t serverPassed)
{
    m_Tower = PlayerGroupBattleInfo { passed, sweeps, serverPassed };
    return *this;
}

PlayerBlock& PlayerBlock::Pray(int64_t lastFree, int32_t count, bool flag)
{
    m_Pray = SPray { lastFree, count, flag };
    return *this;
}

// Records carry no slot number, so an empty slot is held by two zero bytes. With only slot 2 worn,
// four zero bytes come before its record.
std::string PlayerBlock::EquipmentRecords() const
{
    std::string records;
    for (const std::string& piece : m_Worn)
        records += piece.empty() ? std::string(2, '\0') : piece;
    return records;
}

std::string PlayerBlock::Bytes() const
{
    CBufFile out;
    out.Write(m_Record);
    out.Write<uint16_t>(0); // not used

    bool anyBag = false;
    for (const SBag& bag : m_Bags)
        anyBag = anyBag || bag.bSet;
    // Built in a buffer of its own because its length is written ahead of it. With no bag set it
    // stays empty and the section is just a zero length.
    CBufFile goods;
    if (anyBag) {
        // Bags are told apart by position alone, so an unset one is written too, as its size and
        // the end word. An item in slot 3 adds the word 3 and then its record.
        for (const SBag& bag : m_Bags) {
            goods.Write(bag.nSize);
            for (const auto& [slot, record] : bag.items) {
                goods.Write(slot);
                Append(goods, record);
            }
            goods.Write(END_OF_SLOTS);
        }
    }
    WriteSection(out, Str(goods));
    out.Write(m_nCurPet);
    bool anyWorn = false;
    for (const std::string& piece : m_Worn)
        anyWorn = anyWorn || !piece.empty();
    WriteSection(out, anyWorn ? EquipmentRecords() : std::string());
    out.Write<uint8_t>(m_Statistics ? 1 : 0);
    if (m_Statistics)
        out.Write(*m_Statistics);
    // The stored form ends here; values set for the later parts are left out of it.
    if (m_bStored)
        return Str(out);

    for (uint8_t counter : m_PvP)
        out.Write(counter);
    if (m_DailyRuns) {
        out.Write(MARKER);
        out.Write(static_cast<uint8_t>(m_DailyRuns->size()));
        for (const PlayerDailyData& run : *m_DailyRuns)
            out.Write(run);
    } else {
        out.Write(ABSENT);
    }
    WriteMarked(out, m_Boss);
    WriteMarked(out, m_Fast);
    WriteMarked(out, m_Tower);
    // Written field by field with the flag as a single 0 or 1 byte, so no padding of the struct
    // gets in.
    if (m_Pray) {
        out.Write(MARKER);
        out.Write(m_Pray->nLastFree);
        out.Write(m_Pray->nCount);
        out.Write<uint8_t>(m_Pray->bFlag ? 1 : 0);
    } else {
        out.Write(ABSENT);
    }
    WriteMarked(out, m_Chongbai);
    if (m_Institute) {
        out.Write(MARKER);
        m_Institute->ToBuf(out);
    } else {
        out.Write(ABSENT);
    }

    // With neither part set the block simply ends, without even a zero word. With only the
    // extended tail set, ABSENT fills the place of the flags so that the tail starts where it
    // should.
    if (m_OnceFlags || m_ExtendedTail) {
        if (m_OnceFlags) {
            out.Write(MARKER);
            out.Write(m_OnceFlags->m_bFlags);
        } else {
            out.Write(ABSENT);
        }
        if (m_ExtendedTail)
            Append(out, *m_ExtendedTail);
    }
    return Str(out);
}

std::string PlayerBlock::RecordBytes() const
{
    return std::string(reinterpret_cast<const char*>(&m_Record), sizeof m_Record);
}

// Unlike in Bytes, the equipment has no length before it: a 16-bit 0 or 1 tells whether the
// records follow.
std::string PlayerBlock::InfoBytes() const
{
    bool anyWorn = false;
    for (const std::string& piece : m_Worn)
        anyWorn = anyWorn || !piece.empty();
    CBufFile flag;
    flag.Write<uint16_t>(anyWorn ? 1 : 0);
    return RecordBytes() + Str(flag) + (anyWorn ? EquipmentRecords() : std::string());
}

namespace {

bool Read(CPlayer& player, const std::string& bytes, EPlayerBattleType type)
{
    CBufReader reader(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return player.InitFromData(reader, type);
}

void LogIn(CPlayer& player, const std::string& bytes, EPlayerBattleType type)
{
    // EXPECT and not ASSERT: a refused block is reported as a failure, and the login steps still
    // run.
    EXPECT_TRUE(Read(player, bytes, type));
    player.OnLoginOK();
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
}

} // namespace

// Only reads, without OnLoginOK or an expectation, so a test can check that a block is refused.
bool PlayerBlock::ReadInto(CPlayer& player) const
{
    return Read(player, Bytes(), Type());
}

std::unique_ptr<CPlayer> LoggedInPlayer(const std::string& bytes, EPlayerBattleType type)
{
    auto player = std::make_unique<CPlayer>(nullptr);
    LogIn(*player, bytes, type);
    return player;
}

std::unique_ptr<CPlayer> LoggedInPlayer(const PlayerBlock& block)
{
    return LoggedInPlayer(block.Bytes(), block.Type());
}

// Returns the plain pointer from CreateMainPlayer, whereas LoggedInPlayer hands its caller an
// owning one.
CPlayer* LogInMainPlayer(const PlayerBlock& block, CPackageConn* conn)
{
    CPlayer* player = CPlayer::CreateMainPlayer(conn);
    LogIn(*player, block.Bytes(), block.Type());
    return player;
}
