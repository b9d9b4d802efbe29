/*
 * Checks the binary form of a player: blocks are put together with PlayerBlock, read by
 * CPlayer::InitFromData and compared through getters or byte by byte with what PackData writes.
 * Further tests shorten or damage a block, or hand one section straight to InitDailyData,
 * InitOfflinePvP or InitExtData. The format has no room for slips: a section that reads too few or
 * too many bytes shifts everything behind it, so many tests also check where the reader stands
 * afterwards. The last tests cover the research record and the named one-time flags on their own.
 */
#include "model/InstituteData.h"
#include "model/PlayerDailyData.h"
#include "model/PlayerGroupBattleInfo.h"
#include "model/PlayerTimesLimit.h"
#include "support/MessageBody.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Stands in front of the extended part and of the arena section in the blocks built here.
constexpr uint16_t MARKER = 0xffff;
// Byte position of the 32-bit combat power inside the base record. It has to follow any change to
// the fields in front of it, or the tests that patch this value overwrite something else.
constexpr size_t ZHANLI_OFFSET = 108;

// A block as the server writes it, with every section the writer knows of.
PlayerBlock FullBlock()
{
    LoadPlayerData();
    PlayerBlock block = HeroBlock(12).Exp(1234).Vip(3).Money(5000).Diamonds(321).MaxScene(6);
    // Neighbouring fields get different values, such as achievement 11 and military 12, or
    // reputation 13 and wins 14, so two swapped fields cannot pass unnoticed.
    SPlayerPackData& d = block.Record();
    d.m_nVipExp = 77;
    d.m_nVIPScore = 88;
    d.m_nRonglianzhi = 9;
    d.m_nCloakExp = 15;
    d.m_nCloakLevel = 2;
    d.m_nAmuletLevel = 4;
    d.m_nAchievement = 11;
    d.m_nMilitary = 12;
    d.m_nAchievementLevel = 1;
    d.m_nMilitaryRankLevel = 2;
    d.m_nReputation = 13;
    d.m_nWinNumber = 14;
    d.m_nContinuousDays = 5;
    d.m_nConsortiaID = 99;
    d.m_nContribution = 16;
    d.m_nPetAdvanceCount = 3;
    d.m_nDateTime = 1450000000000ull;
    // The skill list's length: empty, as the writer states it.
    block.SkillSlots(10).SkillSlot(0, 0, 1).SkillSlot(2, 3, 0);

    // Slot 2 of the goods bag stays empty on purpose of the layout: a gap between items has to
    // survive the round trip. Slot 39 is the last one of the equipment bag of 40, and the current
    // pet is named by its slot in the pet bag, here 1.
    block.Bag(PLAYER_INVENTORY_GOODS, 4)
        .Item(PLAYER_INVENTORY_GOODS, 0, MakeItem(ITEM_ORE, 99))
        .Item(PLAYER_INVENTORY_GOODS, 1, MakeItem(ITEM_HERB, 7))
        .Item(PLAYER_INVENTORY_GOODS, 3, MakeItem(ITEM_STONE))
        .Bag(PLAYER_INVENTORY_EQUIPMENT, 40)
        .Item(PLAYER_INVENTORY_EQUIPMENT, 2, MakeItem(ITEM_WEAPON))
        .Item(PLAYER_INVENTORY_EQUIPMENT, 39, MakeItem(ITEM_FOREIGN_HELM))
        .Bag(PLAYER_INVENTORY_PET, 10)
        .Item(PLAYER_INVENTORY_PET, 1, MakeItem(ITEM_PET))
        .CurPet(1)
        .Wear(0, MakeItem(ITEM_WEAPON))
        .Wear(4, MakeItem(ITEM_ARTIFACT_BODY));

    SBattleStat stat;
    stat.m_nBattleCount = 40;
    stat.m_nTime = 123456789ull;
    stat.m_nMoney = 700;
    stat.m_nChestOpened[2] = 3;
    block.Statistics(stat);

    block.PvP(2, 3, 4);
    // Each field of the three records gets its own value. For t = 2 that is used 3, bought 6,
    // progress 2, level 12 and type 3; the type counts from 1 while the getters take an index from
    // 0.
    for (int t = 0; t < 3; ++t) {
        PlayerDailyData daily {};
        daily.m_nUsed = static_cast<uint16_t>(t + 1);
        daily.m_nBought = static_cast<uint16_t>(t + 4);
        daily.m_nProgress = static_cast<uint16_t>(t);
        daily.m_nLevel = static_cast<uint16_t>(10 + t);
        daily.m_nType = static_cast<uint8_t>(t + 1);
        block.DailyRun(daily);
    }
    block.BossChallenges(7, 2)
        .FastBattles(5, 300)
        .Tower(8, 1, 20)
        .Pray(1450000001000ll, -6, true)
        .Chongbai(2);
    InstituteData research;
    // This id needs more than 32 bits, so a reader or writer that cut it short would break the
    // byte comparison. With the record filled, the long form is exercised and not the single zero
    // byte of an empty one.
    research.m_nResearchID = 0x1122334455ull;
    research.m_nEquipTemplateID = ITEM_WEAPON;
    research.m_strGems = "1,2,0,0,0";
    research.m_nEndTime = 1450000900000ull;
    research.m_nValue1 = 3;
    research.m_nValue2 = 4;
    research.m_nState = 5;
    research.m_nValue3 = 6;
    return block.Institute(research);
}

// Reads a whole block and expects success with no byte left over, so a section of the wrong length
// is noticed even when its own values look right. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
std::unique_ptr<CPlayer> Read(const std::string& bytes, EPlayerBattleType type = PLAYER_BATTLE_TYPE_PLAYING)
{
    auto player = std::make_unique<CPlayer>(nullptr);
    CBufReader reader(bytes.data(), static_cast<unsigned int>(bytes.size()));
    EXPECT_TRUE(player->InitFromData(reader, type));
    EXPECT_EQ(reader.GetBytesLeft(), 0u);
    return player;
}

// Comparing bytes covers fields that have no getter check in these tests: a value that was read
// but not written back, or written in another place, makes the two strings differ.
TEST(PlayerDataBlock, AFullBlockReadsBackIntoTheSameBytes)
{
    std::string original = FullBlock().Bytes();
    auto player = Read(original);
    CBufFile written;
    player->PackData(written, true);
    // The writer states the combat power it computes, not the one it read.
    uint32_t zhanli = player->GetZhanli();
    // The patch comes after the read, so the player was still given the combat power that the
    // block builder had put there.
    std::memcpy(&original[ZHANLI_OFFSET], &zhanli, sizeof(zhanli));
    EXPECT_EQ(Body(written), original);
}

TEST(PlayerDataBlock, EveryFieldLandsWhereItBelongs)
{
    auto player = Read(FullBlock().Bytes());
    EXPECT_EQ(player->GetPlayerID(), 4242u);
    EXPECT_EQ(player->GetPlayerName(), "Hero");
    EXPECT_EQ(player->GetLevel(), 12);
    EXPECT_EQ(player->GetMoney(), 5000u);
    EXPECT_EQ(player->GetDiamond(), 321u);
    EXPECT_EQ(player->GetMaxWorldSceneID(), 6);
    EXPECT_EQ(player->GetCloakLevel(), 2);
    // The block's SkillSlot arguments are page, slot and skill index: (0, 0, 1) puts skill 1 on
    // page 0, slot 0, and (2, 3, 0) puts skill 0 on page 2, slot 3.
    EXPECT_EQ(player->GetSkillPage(0)[0], player->GetSkill(1));
    EXPECT_EQ(player->GetSkillPage(2)[3], player->GetSkill(0));
    EXPECT_EQ(player->GetSkillPage(1)[2], nullptr);
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_GOODS)->GetSize(), 4);
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_GOODS)->GetProp(1)->GetStackCount(), 7u);
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetProp(39)->GetID(), 0u + ITEM_FOREIGN_HELM);
    ASSERT_NE(player->GetCurPet(), nullptr);
    EXPECT_EQ(player->GetCurPet()->GetPosIndex(), 1);
    ASSERT_NE(player->GetEquipment(4), nullptr);
    EXPECT_TRUE(player->GetEquipment(4)->IsEquipped());
    // A worn item notes its wearer as a pet index, and this constant takes that place when the
    // wearer is the player.
    EXPECT_EQ(player->GetEquipment(4)->GetEquipPetIndex(), CPropEquipment::WEARER_PLAYER);
    EXPECT_EQ(player->GetBattleStat().m_nTime, 123456789ull);
    EXPECT_EQ(player->GetPvPRefreshCount(), 2);
    EXPECT_EQ(player->GetOfflinePvPChallengeCount(), 3);
    // Index 2 is the third record, written with t + 1 = 3.
    EXPECT_EQ(player->GetDailyBattleUsed(2), 3);
    EXPECT_EQ(player->GetDailyBattleLevel(1), 11);
    EXPECT_EQ(player->GetBossChallengeCount(), 7);
    EXPECT_EQ(player->GetFastBattleCount(), 5);
    EXPECT_EQ(player->GetTiankongtaServerMaxLevel(), 20);
    EXPECT_EQ(player->GetLastFreePrayTime(), 1450000001000ull);
    EXPECT_EQ(player->GetChongbaiCount(), 2);
    EXPECT_EQ(player->GetCurInstituteData()->m_strGems, "1,2,0,0,0");
    EXPECT_EQ(player->GetCurInstituteData()->m_nValue3, 6u);
    // FullBlock sets no charge bonus, so the factors have to be 1; a factor of zero would wipe out
    // whatever it multiplies.
    const FullServiceChargeBuff& buff = player->GetFullServiceChargeBuff();
    EXPECT_EQ(buff.m_fStoreRatio, 1.0f);
    EXPECT_EQ(buff.m_nPvPRatio, 1);
}

TEST(PlayerDataBlock, AStoredPlayerEndsAfterTheStatistics)
{
    std::string original = FullBlock().Stored().Bytes();
    // The battle type tells the reader how far the block goes, so it has to match the Stored()
    // form. PackData gets no such argument below and must end at the same place from what the
    // player holds.
    auto player = Read(original, PLAYER_BATTLE_TYPE_STORED);
    CBufFile written;
    player->PackData(written, true);
    uint32_t zhanli = player->GetZhanli();
    std::memcpy(&original[ZHANLI_OFFSET], &zhanli, sizeof(zhanli));
    EXPECT_EQ(Body(written), original);
}

TEST(PlayerDataBlock, EveryCutOfTheBlockReadsSafely)
{
    // Extended part: flags and an arena section with its opponent list.
    PlayerOnceProperty flags;
    // Alternating flags make a read that is off by one byte show a different pattern.
    for (int i = 0; i < PlayerOnceProperty::COUNT; ++i)
        flags.m_bFlags[i] = static_cast<uint8_t>(i % 2);
    CBufFile arena;
    arena.Write(MARKER);
    arena.Write<int32_t>(1);
    for (int i = 0; i < 24; ++i)
        arena.Write<uint8_t>(1);
    arena.Write<uint8_t>(1);
    SOfflinePvPRecord record {};
    arena.Write(record);
    arena.Write<uint8_t>(1);
    SPlayerInfoData info;
    arena.Write(info.m_nPlayerID);
    const std::string full = FullBlock().OnceFlags(flags).ExtendedTail(Body(arena)).Bytes();
    // Runs from an empty buffer up to and including the whole block, so the cut falls once at
    // every byte position, also in the middle of numbers and items.
    for (size_t len = 0; len <= full.size(); ++len) {
        // Exactly len bytes on the heap: a read past them is caught.
        std::unique_ptr<char[]> cut(new char[len > 0 ? len : 1]);
        std::memcpy(cut.get(), full.data(), len);
        CBufReader reader(cut.get(), static_cast<unsigned int>(len));
        CPlayer player(nullptr);
        // The result is not checked, because the loop asks for no particular answer on a short
        // block, just for sound reads and a consistent player.
        player.InitFromData(reader, PLAYER_BATTLE_TYPE_PLAYING);
        // The id can be expected once the complete base record fits; shorter cuts skip this check.
        if (len >= sizeof(SPlayerPackData)) {
            EXPECT_EQ(player.GetPlayerID(), 4242u) << len;
        }
        // The block states a size of 4. A smaller size is fine when the cut comes earlier, but a
        // larger one would mean that it was taken from the wrong bytes.
        EXPECT_LE(player.GetInventory(PLAYER_INVENTORY_GOODS)->GetSize(), 4) << len;
    }
}

TEST(PlayerDataBlock, AShortBlockKeepsTheBaseRecordAndNeutralFactors)
{
    LoadPlayerData();
    // The record and one byte of the unused u16.
    const std::string block = HeroBlock(3).Money(17).RecordBytes() + std::string(1, '\0');
    auto player = std::make_unique<CPlayer>(nullptr);
    CBufReader reader(block.data(), static_cast<unsigned int>(block.size()));
    // The read still succeeds although a two-byte number has just one byte left, and the base
    // record read before it is kept.
    EXPECT_TRUE(player->InitFromData(reader, PLAYER_BATTLE_TYPE_PLAYING));
    EXPECT_EQ(player->GetMoney(), 17u);
    EXPECT_EQ(player->GetFullServiceChargeBuff().m_nDecomposeRatio, 1);
    EXPECT_EQ(player->GetFullServiceChargeBuff().m_fStoreRatio, 1.0f);
}

TEST(PlayerDataBlock, AnUnknownItemEndsItsSectionButNotTheBlock)
{
    std::string bytes = FullBlock().Bytes();
    // The herb's template id (slot 1 of the goods) becomes unknown.
    size_t herb = sizeof(SPlayerPackData) + 2 + 2 + 2 + 2 + 6 + 2;
    uint16_t id = 0;
    std::memcpy(&id, &bytes[herb], 2);
    // Guards the offset worked out above: if the layout changes, the test stops here and does not
    // overwrite some unrelated field.
    ASSERT_EQ(id, ITEM_HERB);
    id = 999;
    std::memcpy(&bytes[herb], &id, 2);
    auto player = Read(bytes);
    // The ore in slot 0 came before the unknown item and stays; the herb and the stone in slot 3
    // behind it are lost.
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_GOODS)->GetUseSize(), 1);
    // The equipment bag is empty too, which shows that the abandoned section spans the bags and
    // not just the goods.
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_EQUIPMENT)->GetUseSize(), 0);
    // Everything behind the section is still read in step.
    ASSERT_NE(player->GetEquipment(0), nullptr);
    EXPECT_EQ(player->GetBossChallengeCount(), 7);
    EXPECT_EQ(player->GetCurInstituteData()->m_nValue3, 6u);
}

TEST(PlayerDataBlock, EquipmentOfAnotherSlotAndItemsInTheWrongBagAreDropped)
{
    LoadPlayerData();
    PlayerBlock block
        = HeroBlock()
              .Bag(PLAYER_INVENTORY_GOODS, 2)
              .Item(PLAYER_INVENTORY_GOODS, 0, MakeItem(ITEM_WEAPON)) // equipment in the goods bag
              .Bag(PLAYER_INVENTORY_PET, 1)
              .Item(PLAYER_INVENTORY_PET, 0, MakeItem(ITEM_ORE, 3)) // a material in the pet bag
              .CurPet(0) // the material cannot be summoned
              .Wear(3, MakeItem(ITEM_WEAPON)); // a weapon in the necklace slot
    // Read also checks that no bytes remain, so the misplaced items are consumed from the block
    // even though the player does not keep them.
    auto player = Read(block.Bytes());
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_GOODS)->GetUseSize(), 0);
    EXPECT_EQ(player->GetInventory(PLAYER_INVENTORY_PET)->GetUseSize(), 0);
    EXPECT_EQ(player->GetCurPet(), nullptr);
    // Looking at all the slots also rules out that the weapon was quietly moved from slot 3 to its
    // proper slot 0.
    for (unsigned char slot = 0; slot < EQUIP_SLOT_COUNT; ++slot)
        EXPECT_EQ(player->GetEquipment(slot), nullptr);
}

TEST(PlayerDataBlock, DailyRecordsBeyondThreeAreReadPast)
{
    auto player = MakePlayer();
    CBufFile section;
    // One record more than the three that the player keeps.
    section.Write<uint8_t>(4);
    for (int t = 0; t < 4; ++t) {
        PlayerDailyData daily {};
        daily.m_nUsed = static_cast<uint16_t>(10 * (t + 1));
        section.Write(daily);
    }
    // A known byte behind the section. A reader that stopped after three records would return the
    // first byte of the fourth one in its place.
    section.Write<uint8_t>(0xab);
    CBufReader reader(section.GetBuffer(), section.GetBufLen());
    player->InitDailyData(reader);
    EXPECT_EQ(player->GetDailyBattleUsed(0), 10);
    EXPECT_EQ(player->GetDailyBattleUsed(2), 30);
    EXPECT_EQ(reader.Read<uint8_t>(), 0xab);
}

// Writes the arena section in the order InitOfflinePvP reads it, without the marker. The order and
// the width of each field are the format itself, so neither can change on one side alone. The
// record count is a single byte and has to stay below 256.
CBufFile ArenaSection(unsigned int records)
{
    CBufFile s;
    s.Write<int32_t>(1);
    s.Write<uint8_t>(6); // refresh count
    s.Write<uint64_t>(0);
    s.Write<uint8_t>(7); // challenge count
    s.Write<uint8_t>(8);
    s.Write<uint64_t>(0);
    s.Write<uint32_t>(0);
    s.Write<uint32_t>(0);
    s.Write(static_cast<uint8_t>(records));
    for (unsigned int i = 0; i < records; ++i) {
        SOfflinePvPRecord r {};
        // Ids start at 1, so a filled record differs from an untouched one, whose id is 0.
        r.m_nPlayerID = i + 1;
        s.Write(r);
    }
    s.Write<uint8_t>(1); // one opponent
    s.Write<uint32_t>(555);
    s.Write<uint16_t>(2);
    s.Write(std::string("Rival"));
    s.Write<uint16_t>(30);
    s.Write<uint32_t>(1000);
    s.Write<uint16_t>(1);
    // The last field is the one that comes back as the opponent's ranking.
    s.Write<uint32_t>(4);
    return s;
}

TEST(PlayerDataBlock, ArenaRecordsKeepTheFirstTenAndTheOpponentListStaysAligned)
{
    // Below, exactly at and above the limit of ten records.
    for (unsigned int records : { 3u, 10u, 12u }) {
        auto player = MakePlayer();
        CBufFile section = ArenaSection(records);
        CBufReader reader(section.GetBuffer(), section.GetBufLen());
        player->InitOfflinePvP(reader);
        EXPECT_EQ(reader.GetBytesLeft(), 0u) << records;
        EXPECT_EQ(player->GetPvPRefreshCount(), 6);
        EXPECT_EQ(player->GetOfflinePvPChallengeCount(), 7);
        EXPECT_EQ(player->GetOfflinePvPRecord()[0].m_nPlayerID, 1u);
        // With 3 records the tenth place is still 0; with 10 or 12 it holds id 10, so the first
        // ten stay and the surplus does not overwrite them.
        EXPECT_EQ(player->GetOfflinePvPRecord()[9].m_nPlayerID, records >= 10 ? 10u : 0u);
        // With 12 records the opponent is found just if the two surplus ones were read past;
        // otherwise their bytes would be taken for the opponent count.
        ASSERT_EQ(player->GetOfflinePvPPlayers().size(), 1u) << records;
        EXPECT_EQ(player->GetOfflinePvPPlayers()[0].m_strName, "Rival");
        EXPECT_EQ(player->GetOfflinePvPPlayers()[0].m_nRanking, 4u);
    }
}

TEST(PlayerDataBlock, ExtendedPartReadsTheFirstTimeFlags)
{
    LoadPlayerData();
    CBufFile block;
    block.Write(MARKER);
    // Eleven flags, one byte each. The 2 at index 2 must read as true, so a flag is set by a value
    // other than 1 as well. The block ends right after them.
    const uint8_t flags[11] = { 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1 };
    for (uint8_t f : flags)
        block.Write(f);
    CPlayer player(nullptr);
    CBufReader reader(block.GetBuffer(), block.GetBufLen());
    player.InitExtData(reader);
    EXPECT_TRUE(player.GetPlayerOnceProperty().GetPropertyValue(0));
    EXPECT_FALSE(player.GetPlayerOnceProperty().GetPropertyValue(1));
    EXPECT_TRUE(player.GetPlayerOnceProperty().GetPropertyValue(2));
    EXPECT_TRUE(player.GetPlayerOnceProperty().GetPropertyValue(10));
    EXPECT_NE(player.GetRewardData(), nullptr) << "no mail section still leaves an empty mailbox";
}

TEST(InstituteData, ANoResearchRecordIsTheSingleByteZero)
{
    InstituteData none;
    none.m_strGems = "ignored";
    CBufFile out;
    none.ToBuf(out);
    // The string is built with an explicit length because the literal "\0" would be taken as an
    // empty string.
    EXPECT_EQ(Body(out), std::string(1, '\0'));
    CBufReader reader(out.GetBuffer(), out.GetBufLen());
    InstituteData back(reader);
    EXPECT_EQ(back.m_nResearchID, 0u);
    EXPECT_EQ(back.m_strGems, "");
    // A reader with no bytes at all must also give an empty record.
    CBufReader empty(nullptr, 0);
    EXPECT_EQ(InstituteData(empty).m_nEquipTemplateID, 0u);
}

TEST(PlayerOnceProperty, FlagsAreSetByTheirNames)
{
    PlayerOnceProperty flags;
    // The result tells whether the name is known, not the flag's new value: clearing the same flag
    // below returns true as well.
    EXPECT_TRUE(flags.ChangePropertyValue("FirstPet", true));
    EXPECT_TRUE(flags.GetPropertyValue(6));
    EXPECT_FALSE(flags.ChangePropertyValue("FirstNothing", true));
    EXPECT_FALSE(flags.ChangePropertyValue(nullptr, true));
    EXPECT_TRUE(flags.ChangePropertyValue("FirstRecharge", true));
    EXPECT_TRUE(flags.ChangePropertyValue("FirstPet", false));
    EXPECT_FALSE(flags.GetPropertyValue(6));
    EXPECT_TRUE(flags.GetPropertyValue(10));
    // Index 11 lies just past the last flag and reads as false.
    EXPECT_FALSE(flags.GetPropertyValue(11));
}

TEST(PlayerOnceProperty, OnlyTheExactNameSetsItsFlagAndNoOther)
{
    // The server takes the name as it stands; a near miss must not pass for a flag.
    const char* const nearMisses[]
        = { "firstarena", "FIRSTARENA", "FirstArena ", " FirstArena", "First", "" };
    for (const char* name : nearMisses) {
        PlayerOnceProperty flags;
        // An unknown name gives -1, and ChangePropertyValue has to refuse it without touching any
        // of the flags.
        EXPECT_EQ(PlayerOnceProperty::IndexOf(name), -1) << '"' << name << '"';
        EXPECT_FALSE(flags.ChangePropertyValue(name, true)) << '"' << name << '"';
        for (int i = 0; i < PlayerOnceProperty::COUNT; ++i)
            EXPECT_FALSE(flags.GetPropertyValue(i)) << '"' << name << "\" " << i;
    }
    PlayerOnceProperty flags;
    ASSERT_EQ(PlayerOnceProperty::IndexOf("FirstArena"), 9);
    EXPECT_TRUE(flags.ChangePropertyValue("FirstArena", true));
    // Compares every flag with i == 9, so setting a neighbour along with the right one would fail.
    for (int i = 0; i < PlayerOnceProperty::COUNT; ++i)
        EXPECT_EQ(flags.GetPropertyValue(i), i == 9) << i;
    EXPECT_TRUE(flags.GetPropertyValue("FirstArena"));
}

} // namespace
