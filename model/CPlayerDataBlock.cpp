// The player data block: read at login, written by the server in the same layout.
#include "model/CPlayer.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "battle/CPlayerCharacter.h"
#include "battle/CSkill.h"
#include "battle/CWorldScene.h"
#include "engine/CLogger.h"
#include "model/CHuoDong.h"
#include "model/COfflinePvPShop.h"
#include "model/CRewardData.h"
#include "model/CStore.h"
#include "model/PlayerDailyData.h"
#include "model/PlayerGroupBattleInfo.h"
#include "model/PlayerTimesLimit.h"
#include "model/SPlayerPackData.h"
#include "model/ShopBlock.h"
#include "protocol/FixedText.h"

#include <algorithm>
#include <cstring>

namespace {

// Stands in front of each optional section to say that its data follows.
constexpr uint16_t MARKER = 0xffff;
// Takes the place of a slot number at the end of a bag, so 65535 can never be used as a slot.
constexpr uint16_t END_OF_SLOTS = 0xffff;
// The record array must have room for at least this many entries.
constexpr unsigned int MAX_PVP_RECORD_COUNT = 10;

// Uses up two bytes whether or not they match. An absent section therefore still occupies two
// bytes, and a marker must not be tested twice.
bool ReadMarker(IBufReader& reader)
{
    return reader.Read<uint16_t>() == MARKER;
}

// A section with a declared length is read through its own reader, so bad bytes
// inside it cannot run on into what follows; the outer reader then skips it whole.
CBufReader SubReader(IBufReader& reader, unsigned int length)
{
    // A declared length beyond the end of the data is cut to what is there.
    unsigned int available = std::min(length, reader.GetBytesLeft());
    // Must be created before the outer reader moves on, while its current position is still the
    // start of the section.
    CBufReader sub(reader.GetCurBuffer(), available);
    reader.Read(nullptr, static_cast<unsigned short>(available));
    return sub;
}

// Copies in pieces whose length fits an unsigned short: 70000 bytes go out as 65535 and then 4465.
void AppendBuffer(CBufFile& out, const CBufFile& part)
{
    const char* data = part.GetBuffer();
    unsigned int left = part.GetBufLen();
    while (left > 0) {
        auto n = static_cast<unsigned short>(std::min<unsigned int>(left, 0xffff));
        out.Write(data, n);
        data += n;
        left -= n;
    }
}

// A section whose length does not fit its u16 field cannot be described; it is
// left out whole rather than written with a wrapped length.
void WriteSection(CBufFile& out, const CBufFile& part, const char* what)
{
    if (part.GetBufLen() > 0xffff) {
        CLogger::Inst().Print("%s section of %u bytes left out of the player block", what, part.GetBufLen());
        // InitFromData takes a length of 0 as an empty section and goes straight on to the next
        // field, so the block stays readable.
        out.Write<uint16_t>(0);
        return;
    }
    // The cast fixes the length field at two bytes, the width the loading side reads.
    out.Write(static_cast<uint16_t>(part.GetBufLen()));
    AppendBuffer(out, part);
}

} // namespace

// Reads the sections in exactly the order PackData writes them; a field added to one must be added
// to the other at the same place. Returns false only when the character cannot be created. A block
// that ends after the base record is accepted.
bool CPlayer::InitFromData(IBufReader& reader, EPlayerBattleType type)
{
    m_eBattleType = type;
    SPlayerPackData d;
    // Any field the read does not fill is then 0 instead of stack contents.
    std::memset(&d, 0, sizeof(d));
    reader.Read(d);
    // The members must hold the record before InitCharacter runs, as it receives no arguments.
    CopyBaseRecord(d, true);

    if (!InitCharacter())
        return false;
    CPropEquipment::CloakPutOn(this);
    for (int p = 0; p < SKILL_PAGES; ++p)
        for (int s = 0; s < PAGE_SLOTS; ++s) {
            uint16_t index = d.m_nSkillPages[p][s];
            // An index past the skill list means an empty place, which is how SkillIndex writes
            // one: with 8 skills, 0 to 7 name a skill and 8 gives null.
            m_pSkillPages[p][s] = index < m_vecSkills.size() ? m_vecSkills[index].GetPtr() : nullptr;
        }
    m_pWorldScene = CWorldScene::GetWorldSceneByID(d.m_nWorldSceneID);

    if (reader.GetBytesLeft() < 2)
        return true; // the base record only; the factors keep their neutral values
    reader.Read<uint16_t>(); // not used

    uint16_t goodsLength = reader.Read<uint16_t>();
    if (goodsLength != 0) {
        CBufReader goods = SubReader(reader, goodsLength);
        ReadInventorySection(goods);
    }
    // The pets fight at the player's level and their pieces name their new places.
    const CInventory& pets = m_Inventories[PLAYER_INVENTORY_PET];
    // Counts down the items, not the slots, so the walk ends at the last pet however large the bag
    // is. Nothing in the loop may remove an item, or the count would no longer match.
    for (unsigned short i = 0, left = pets.GetUseSize(); left > 0; ++i) {
        if (!pets.GetProp(i))
            continue;
        --left;
        if (CPropPet* pet = GetPet(i)) {
            pet->SetLevel(m_nLevel);
            pet->OnPickedUp();
        }
    }
    // The field is a slot of the pet bag, so it can only be resolved once the inventory has been
    // read.
    m_pCurPet = GetPet(reader.Read<uint16_t>());
    if (m_pCurPet)
        m_pCurPet->OnSummoned(this);
    // Comes after InitCharacter because each piece is put on the character as it is read.
    uint16_t equipLength = reader.Read<uint16_t>();
    if (equipLength != 0) {
        CBufReader equipment = SubReader(reader, equipLength);
        ReadEquipmentSection(equipment);
    }
    // The statistics are present only when this byte is 1; otherwise m_BattleStat keeps its
    // contents.
    if (reader.Read<uint8_t>() == 1)
        reader.Read(m_BattleStat);
    // Stored blocks end here, at the same point where PackData stops for them.
    if (type == PLAYER_BATTLE_TYPE_STORED)
        return true;

    // These three values may be replaced further on, since InitOfflinePvP reads the same fields
    // from the extended data.
    m_nPvPRefreshCount = reader.Read<uint8_t>();
    m_nOfflinePvPChallengeCount = reader.Read<uint8_t>();
    m_nPvPValue = reader.Read<uint8_t>();
    if (ReadMarker(reader))
        InitDailyData(reader);
    if (ReadMarker(reader)) {
        // The whole record is read although only two fields are kept, so that the reader stands at
        // the next marker.
        PlayerTimesLimit boss {};
        reader.Read(boss);
        m_nBossChallengeCount = boss.m_nCount;
        m_nBossChallengeBuyCount = boss.m_nBuyCount;
    }
    if (ReadMarker(reader)) {
        PlayerTimesLimit fast {};
        reader.Read(fast);
        m_nFastBattleCount = static_cast<uint8_t>(fast.m_nCount);
        m_nFastBattleBuyCount = fast.m_nBuyCount;
    }
    if (ReadMarker(reader)) {
        PlayerGroupBattleInfo tower {};
        reader.Read(tower);
        m_nTiankongtaMaxLevel = tower.m_nMaxLevel;
        m_nTiankongtaSaodangCount = tower.m_nSaodangCount;
        m_nTiankongtaServerMaxLevel = tower.m_nServerMaxLevel;
    }
    if (ReadMarker(reader)) {
        m_nLastFreePrayTime = static_cast<uint64_t>(reader.Read<int64_t>());
        m_nPrayCount = reader.Read<int32_t>();
        m_bPrayFlag = reader.Read<uint8_t>() != 0;
    }
    // Four bytes in the block but only eight bits in the player, hence the cast.
    if (ReadMarker(reader))
        m_nChongbaiCount = static_cast<uint8_t>(reader.Read<int32_t>());
    if (ReadMarker(reader))
        InitInstituteData(reader);
    // A block written by PackData ends with the institute data; the sections behind it are read
    // only when bytes remain.
    if (reader.GetBytesLeft() > 0)
        InitExtData(reader);
    // Loading leaves every recharge factor at 1; the activity answer sets them later.
    m_FullServiceChargeBuff.SetBuffRatio(0.0f, 0);
    return true;
}

// own: the signed-in player's block, whose daily fields belong to this object.
void CPlayer::CopyBaseRecord(const SPlayerPackData& d, bool own)
{
    // The fields are assigned directly rather than through SetLevel or the Modify methods, so
    // loading prints no gains and fires no events.
    m_nServerValue = d.m_nServerValue;
    m_nPlayerID = d.m_nPlayerID;
    m_nServerKey = d.m_nServerKey;
    m_nWorkID = d.m_nWorkID;
    m_strName = GetFixedText(d.m_szName);
    m_nExp = d.m_nExp;
    m_nVIPLevel = d.m_nVIPLevel;
    m_nVipExp = d.m_nVipExp;
    m_nVIPScore = d.m_nVIPScore;
    m_nMoney = d.m_nMoney;
    m_nDiamond = d.m_nDiamond;
    m_nRonglianzhi = d.m_nRonglianzhi;
    m_nCloakExp = d.m_nCloakExp;
    m_nCloakLevel = d.m_nCloakLevel;
    m_nAmuletLevel = d.m_nAmuletLevel;
    m_nLevel = d.m_nLevel;
    m_nMaxWorldSceneID = d.m_nMaxWorldSceneID;
    m_nAchievement = d.m_nAchievement;
    m_nMilitary = d.m_nMilitary;
    m_nAchievementLevel = d.m_nAchievementLevel;
    m_nMilitaryRankLevel = d.m_nMilitaryRankLevel;
    m_nReputation = d.m_nReputation;
    m_nWinNumber = d.m_nWinNumber;
    // Serves as the combat power until GetZhanli finds the dirty flag set and a character to
    // calculate from.
    m_nZhanli = d.m_nZhanli;
    m_nConsortiaID = d.m_nConsortiaID;
    m_nDateTime = d.m_nDateTime;
    if (!own)
        return; // another player's details keep none of these
    m_nContinuousDays = d.m_nContinuousDays;
    m_nContribution = d.m_nContribution;
    m_nPetAdvanceCount = d.m_nPetAdvanceCount;
}

// Each bag is its size, then pairs of slot number and item, then the end mark. Running out of
// bytes or meeting a bad record ends the whole section, and what was read up to then is kept.
void CPlayer::ReadInventorySection(IBufReader& reader)
{
    for (int i = 0; i < PLAYER_INVENTORY_COUNT; ++i) {
        if (reader.GetBytesLeft() < 2)
            return;
        CInventory& inv = m_Inventories[i];
        // The bag must have its size before items are placed at their slots.
        inv.Extend(reader.Read<uint16_t>());
        for (;;) {
            if (reader.GetBytesLeft() < 2)
                return;
            uint16_t slot = reader.Read<uint16_t>();
            if (slot == END_OF_SLOTS)
                break;
            EPropReadResult result = PROP_READ_OK;
            CReference<CProp> prop(CProp::CreatePropFromBuf(reader, &result));
            // The record held no item; the reader is still at a record boundary, so the next slot
            // can follow.
            if (result == PROP_READ_NONE)
                continue;
            if (result != PROP_READ_OK)
                return; // no longer at a record boundary
            // An item in the wrong bag would later be taken for what that bag holds.
            if (prop->GetPlayerInventoryID() != i || !inv.AddProp(prop, slot))
                CLogger::Inst().Print("item %u at slot %u of bag %d dropped", prop->GetID(), slot, i);
        }
    }
}

// There is one record for each slot in order, an empty slot being a record without an item. The
// slot is also checked against the item type: the type after PROP_TYPE_WEAPON belongs in slot 1. A
// lower type wraps to a large unsigned number and matches no slot.
void CPlayer::ReadEquipmentSection(IBufReader& reader)
{
    for (unsigned int slot = 0; slot < EQUIP_SLOT_COUNT; ++slot) {
        EPropReadResult result = PROP_READ_OK;
        CReference<CProp> prop(CProp::CreatePropFromBuf(reader, &result));
        if (result == PROP_READ_NONE)
            continue;
        if (result != PROP_READ_OK)
            return;
        // Only equipment of this very slot: a record elsewhere would be missed by
        // every later message that addresses the slot by the item's type.
        if (!prop->IsEquip() || prop->GetType() - static_cast<unsigned int>(PROP_TYPE_WEAPON) != slot)
            continue;
        // The cast relies on the IsEquip test above.
        auto* item = static_cast<CPropEquipment*>(prop.GetPtr());
        m_pEquipments[slot] = item;
        // Without a character the piece is still kept in its slot, only not put on.
        if (m_pCharacter)
            item->PutOn(m_pCharacter);
        item->OnEquipped(CPropEquipment::WEARER_PLAYER);
    }
}

// The order of the calls is the order in the data. A section that is absent still has its marker
// bytes to consume, so no call can be left out or moved.
void CPlayer::InitExtData(IBufReader& reader)
{
    InitPlayerOnceProperty(reader);
    if (ReadMarker(reader))
        InitOfflinePvP(reader);
    InitOfflinePvPShop(reader);
    UnpackShopData(reader);
    InitRewardData(reader);
    InitHuoDongData(reader);
}

// Loads another player's details: the base record without the own daily fields, then the
// equipment.
bool CPlayer::InitPlayerInfo(IBufReader& reader)
{
    SPlayerPackData d;
    std::memset(&d, 0, sizeof(d));
    reader.Read(d);
    CopyBaseRecord(d, false);
    if (!InitCharacter())
        return false;
    // Here the length serves only as a yes or no. The equipment is the last thing read, so it
    // needs no reader of its own.
    if (reader.Read<uint16_t>() != 0)
        ReadEquipmentSection(reader);
    return true;
}

// A record's position decides its daily type; the type number stored inside it is not consulted.
void CPlayer::InitDailyData(IBufReader& reader)
{
    uint8_t n = reader.Read<uint8_t>();
    for (unsigned int i = 0; i < n; ++i) {
        PlayerDailyData daily {};
        reader.Read(daily);
        if (i >= DAILY_TYPES)
            continue; // further records are read past
        m_nDailyBattleUsed[i] = daily.m_nUsed;
        m_nDailyBattleBought[i] = daily.m_nBought;
        m_nDailyBattleProgress[i] = daily.m_nProgress;
        m_nDailyBattleLevel[i] = daily.m_nLevel;
    }
}

void CPlayer::InitInstituteData(IBufReader& reader)
{
    // Replaces the old data as a whole; the caller has already consumed the marker.
    m_InstituteData = InstituteData(reader);
}

void CPlayer::InitPlayerOnceProperty(IBufReader& reader)
{
    // Reads its own marker, unlike InitInstituteData. Without one the present values stay.
    if (ReadMarker(reader))
        m_OnceProperty = PlayerOnceProperty(reader);
}

void CPlayer::InitOfflinePvP(IBufReader& reader)
{
    // A count of zero or less means that nothing else of this section follows, so no further byte
    // may be read.
    if (reader.Read<int32_t>() <= 0)
        return;
    m_nPvPRefreshCount = reader.Read<uint8_t>();
    // Not kept, but its eight bytes must be passed to reach the next field.
    reader.Read<uint64_t>();
    m_nOfflinePvPChallengeCount = reader.Read<uint8_t>();
    m_nPvPValue = reader.Read<uint8_t>();
    // This and the next two reads step over 16 unused bytes in front of the record count.
    reader.Read<uint64_t>();
    reader.Read<uint32_t>();
    reader.Read<uint32_t>();
    unsigned int count = reader.Read<uint8_t>();
    // With no records the earlier ones stay. Otherwise the list is blanked first, so 3 new records
    // are not followed by old ones.
    if (count >= 1) {
        // More records than the list holds are read past, so the opponent list
        // behind them stays aligned; the first ten are kept.
        std::fill(std::begin(m_OfflinePvPRecords), std::end(m_OfflinePvPRecords), SOfflinePvPRecord {});
        for (unsigned int i = 0; i < count; ++i) {
            SOfflinePvPRecord record {};
            reader.Read(record);
            if (i < MAX_PVP_RECORD_COUNT)
                m_OfflinePvPRecords[i] = record;
        }
    }
    InitPvPPlayerList(reader);
}

// The new list replaces the old one. The byte check ends the loop when the data is shorter than
// the count claims.
void CPlayer::InitPvPPlayerList(IBufReader& reader)
{
    unsigned int count = reader.Read<uint8_t>();
    m_vecOfflinePvPPlayers.clear();
    for (unsigned int i = 0; i < count && reader.GetBytesLeft() > 0; ++i)
        m_vecOfflinePvPPlayers.emplace_back(reader);
}

void CPlayer::InitOfflinePvPShop(IBufReader& reader)
{
    // The section's marker is the shop block's own: the shop reads it.
    if (m_pOfflinePvPShop)
        m_pOfflinePvPShop->InitOfflinePvShop(reader);
    else
        m_pOfflinePvPShop = new COfflinePvPShop(reader);
}

// Without the marker the exchange fields and the store stay as they are.
void CPlayer::UnpackShopData(IBufReader& reader)
{
    if (!ReadMarker(reader))
        return;
    PlayerTimesLimit limit {};
    // A zero byte means the limit record is left out, and the store then gets a limit of zeros.
    if (reader.Read<uint8_t>() != 0)
        reader.Read(limit);
    m_bExchangeFlag = reader.Read<uint8_t>() != 0;
    m_nExchangeTime = static_cast<uint64_t>(reader.Read<int64_t>());
    m_nExchangeCount = reader.Read<uint16_t>();
    // An existing store is refilled in place, so pointers to it stay valid.
    if (m_pStore)
        m_pStore->Init(reader, limit);
    else
        m_pStore = new CStore(reader, limit);
}

// Must match UnpackShopData field by field. The byte after the marker is written as 1 because the
// limit record always follows.
void CPlayer::PackShopData(CBufFile& out) const
{
    out.Write(MARKER);
    out.Write<uint8_t>(1);
    // Stays all zero when there is no store, which keeps the layout the same.
    PlayerTimesLimit limit {};
    if (m_pStore) {
        limit.m_nCount = m_pStore->GetGoldCoinExchangeCount();
        limit.m_nBuyCount = m_pStore->GetBuyGoldCoinExchangeCount();
        limit.m_nTime = m_pStore->GetGoldCoinExchangeLastTime();
    }
    out.Write(limit);
    out.Write<uint8_t>(m_bExchangeFlag ? 1 : 0);
    out.Write(static_cast<int64_t>(m_nExchangeTime));
    out.Write(m_nExchangeCount);
    // A player without a store has three empty lists.
    static const std::vector<Commodity> s_None;
    WriteCommodityList(out, m_pStore ? m_pStore->GetGoodsOffers() : s_None);
    WriteCommodityList(out, m_pStore ? m_pStore->GetEquipmentOffers() : s_None);
    WriteCommodityList(out, m_pStore ? m_pStore->GetMaterialOffers() : s_None);
}

void CPlayer::InitRewardData(IBufReader& reader)
{
    // Without the section the player gets fresh reward data, while the charge amount keeps its
    // value.
    if (!ReadMarker(reader)) {
        m_pRewardData = new CRewardData();
        return;
    }
    m_nChargeAmount = reader.Read<uint32_t>();
    if (m_pRewardData)
        m_pRewardData->Init(reader);
    else
        m_pRewardData = new CRewardData(reader);
}

void CPlayer::InitHuoDongData(IBufReader& reader)
{
    // The section's marker is the activity block's own: the model reads it.
    if (m_pHuoDong)
        m_pHuoDong->InitHuoDong(reader);
    else
        m_pHuoDong = new CHuoDong(reader);
    // Done after the activity data is read, since the buff is taken from it; when none applies the
    // ratio goes back to zero.
    if (!m_pHuoDong->ApplyRechargeBuff(m_FullServiceChargeBuff))
        m_FullServiceChargeBuff.SetBuffRatio(0.0f, 0);
}

// Writes the layout InitFromData reads. Not const, because fetching the combat power may
// recalculate it. The server value and server key are not filled in and go out as 0.
void CPlayer::PackData(CBufFile& out, bool withStatistics)
{
    SPlayerPackData d;
    std::memset(&d, 0, sizeof(d));
    d.m_nPlayerID = m_nPlayerID;
    d.m_nWorkID = m_nWorkID;
    SetFixedText(d.m_szName, m_strName);
    d.m_nExp = m_nExp;
    d.m_nVIPLevel = m_nVIPLevel;
    d.m_nVipExp = m_nVipExp;
    d.m_nVIPScore = m_nVIPScore;
    d.m_nMoney = m_nMoney;
    d.m_nDiamond = m_nDiamond;
    d.m_nRonglianzhi = m_nRonglianzhi;
    d.m_nCloakExp = m_nCloakExp;
    d.m_nCloakLevel = m_nCloakLevel;
    d.m_nAmuletLevel = m_nAmuletLevel;
    d.m_nLevel = m_nLevel;
    // A player who is in no scene is written with scene ID 0.
    d.m_nWorldSceneID = m_pWorldScene != nullptr ? m_pWorldScene->GetID() : 0;
    d.m_nMaxWorldSceneID = m_nMaxWorldSceneID;
    d.m_nAchievement = m_nAchievement;
    d.m_nMilitary = m_nMilitary;
    d.m_nAchievementLevel = m_nAchievementLevel;
    d.m_nMilitaryRankLevel = m_nMilitaryRankLevel;
    d.m_nReputation = m_nReputation;
    d.m_nWinNumber = m_nWinNumber;
    d.m_nContinuousDays = m_nContinuousDays;
    d.m_nZhanli = GetZhanli();
    d.m_nConsortiaID = m_nConsortiaID;
    d.m_nContribution = m_nContribution;
    d.m_nPetAdvanceCount = m_nPetAdvanceCount;
    d.m_nDateTime = m_nDateTime;
    for (int p = 0; p < SKILL_PAGES; ++p)
        for (int s = 0; s < PAGE_SLOTS; ++s)
            d.m_nSkillPages[p][s] = SkillIndex(m_pSkillPages[p][s]);
    out.Write(d);
    // Filler that InitFromData reads and discards; removing it would shift everything behind it.
    out.Write<uint16_t>(0);

    // Built in a buffer of its own because its length has to be written in front of it.
    CBufFile goods;
    PackGoodsData(goods);
    WriteSection(out, goods, "inventory");
    out.Write<uint16_t>(m_pCurPet ? static_cast<uint16_t>(m_pCurPet->GetPosIndex()) : NO_PET);
    CBufFile equipment;
    // An empty slot is written as a zero so that later pieces keep their place; the reader counts
    // records to know the slot.
    for (const auto& item : m_pEquipments) {
        if (item)
            item->Pack(equipment);
        else
            equipment.Write<uint16_t>(0);
    }
    WriteSection(out, equipment, "equipment");
    if (withStatistics) {
        out.Write<uint8_t>(1);
        out.Write(m_BattleStat);
    } else {
        out.Write<uint8_t>(0);
    }
    // Matches the early return in InitFromData for the same battle type.
    if (m_eBattleType == PLAYER_BATTLE_TYPE_STORED)
        return;

    out.Write(static_cast<uint8_t>(m_nPvPRefreshCount));
    out.Write(static_cast<uint8_t>(m_nOfflinePvPChallengeCount));
    out.Write(static_cast<uint8_t>(m_nPvPValue));
    out.Write(MARKER);
    out.Write<uint8_t>(DAILY_TYPES);
    for (int t = 0; t < DAILY_TYPES; ++t) {
        PlayerDailyData daily {};
        daily.m_nUsed = m_nDailyBattleUsed[t];
        daily.m_nBought = m_nDailyBattleBought[t];
        daily.m_nProgress = m_nDailyBattleProgress[t];
        daily.m_nLevel = m_nDailyBattleLevel[t];
        // Numbered from 1 in the block, while the arrays start at 0.
        daily.m_nType = static_cast<uint8_t>(t + 1);
        out.Write(daily);
    }
    // Only the two counts are filled; the rest of the record goes out as zeros.
    PlayerTimesLimit boss {};
    boss.m_nCount = m_nBossChallengeCount;
    boss.m_nBuyCount = m_nBossChallengeBuyCount;
    out.Write(MARKER);
    out.Write(boss);
    PlayerTimesLimit fast {};
    fast.m_nCount = m_nFastBattleCount;
    fast.m_nBuyCount = m_nFastBattleBuyCount;
    out.Write(MARKER);
    out.Write(fast);
    PlayerGroupBattleInfo tower {};
    tower.m_nMaxLevel = m_nTiankongtaMaxLevel;
    tower.m_nSaodangCount = m_nTiankongtaSaodangCount;
    tower.m_nServerMaxLevel = m_nTiankongtaServerMaxLevel;
    out.Write(MARKER);
    out.Write(tower);
    out.Write(MARKER);
    out.Write(static_cast<int64_t>(m_nLastFreePrayTime));
    out.Write(m_nPrayCount);
    out.Write<uint8_t>(m_bPrayFlag ? 1 : 0);
    out.Write(MARKER);
    out.Write(static_cast<int32_t>(m_nChongbaiCount));
    out.Write(MARKER);
    // Last section written, so a block loaded from here has no extended data.
    m_InstituteData.ToBuf(out);
}

// Writes what ReadInventorySection expects. A bag of size 3 with one item in slot 1 becomes 3, 1,
// the item, 0xffff.
void CPlayer::PackGoodsData(CBufFile& out) const
{
    for (const auto& inv : m_Inventories) {
        out.Write(inv.GetSize());
        // A bag may have 65,535 slots, mostly empty: walked once, without a lookup each,
        // up to its last item.
        const std::vector<CReference<CProp>>& slots = inv.GetAllProps();
        // Has no bounds check on the slots: it relies on GetUseSize matching the number of filled
        // ones.
        for (size_t i = 0, left = inv.GetUseSize(); left > 0; ++i) {
            if (!slots[i])
                continue;
            --left;
            out.Write(static_cast<unsigned short>(i));
            slots[i]->Pack(out);
        }
        out.Write(END_OF_SLOTS);
    }
}

// A skill that is not in the list, such as null for an empty place, gives the list's size, one
// past the last valid index, and loading turns that back into null.
uint16_t CPlayer::SkillIndex(const CSkill* skill) const
{
    for (size_t i = 0; i < m_vecSkills.size(); ++i)
        if (m_vecSkills[i].GetPtr() == skill)
            return static_cast<uint16_t>(i);
    return static_cast<uint16_t>(m_vecSkills.size());
}
