// The costs and chances of the item operations.
#include "data/CFormula.h"

#include "CommonFile/CTabFile.h"
#include "data/AppendTableRows.h"
#include "data/TableLookup.h"

namespace {
// Loads the costs and chances of item operations from the files in one folder and looks them up by
// level, quality, VIP level, mode or slot. Many tables become one record per row, but the
// decompose table is read column by column, the append table is spread out to one record per
// level, and the pet star table also yields two lists that tell which star opens a slot. The
// loaders share the caller's CTabFile, so one must be done with its cells before the next reads a
// file. The getters use what the loaders stored and must come after them.
const char* const DIR = "config/items/othercfg/";

// Plain joining without a separator, so DIR has to keep its trailing slash.
std::string ItemCfg(const char* name)
{
    return std::string(DIR) + name;
}
} // namespace

// Turns the table on its side, making one record per quality from one column; quality 3, for
// example, is built from column 4. Materials are added to Items without clearing it first, so a
// second call would list them twice.
void CFormula::LoadDecompose(CTabFile& tab)
{
    // Column 0 holds item ids, column q + 1 belongs to quality q; row 0 gives the
    // upgrade chances, row 1 the smelting values, later rows the material rates.
    ReadTable(tab, ItemCfg("decompose.txt"));
    for (unsigned q = 0; q < DECOMPOSE_QUALITIES; ++q) {
        SDecomposeData& data = m_DecomposeData[q];
        data.Quality = static_cast<uint8_t>(q);
        data.UpgradeChance = tab.Get<unsigned short>(q + 1, 0, 0);
        data.SmeltingValue = tab.Get<unsigned int>(q + 1, 1, 0);
        data.Materials.Kind = 2;
        data.Materials.Relative = 0;
        for (unsigned row = 2; row < tab.GetRowCount(); ++row) {
            SDropGroupItem item;
            item.ID = tab.Get<unsigned short>(0u, row, 0);
            item.Rate = tab.Get<unsigned short>(q + 1, row, 0);
            // A zero rate means this quality does not yield the material. Leaving such entries out
            // keeps Items down to those with an id and a nonzero rate.
            if (item.ID == 0 || item.Rate == 0)
                continue;
            // Equal bounds fix the amount at one piece.
            item.MinAmount = 1;
            item.MaxAmount = 1;
            data.Materials.Items.push_back(item);
        }
    }
}

void CFormula::LoadStrengthen(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("strengthen.txt"));
    AppendTableRows(tab, m_StrengthenData, [&](SStrengthenData& data, unsigned row) {
        data.Level = tab.Get<unsigned short>(0u, row, 0);
        data.MainAttrFactor = tab.Get<float>(1u, row, 0.f);
        data.Money = tab.Get<unsigned int>(2u, row, 0);
        data.SecondFigure = tab.Get<unsigned int>(3u, row, 0);
        // Four pairs of material id and count fill columns 4 to 11, so the protection material
        // starts at column 12.
        for (unsigned k = 0; k < 4; ++k) {
            data.MaterialID[k] = tab.Get<unsigned short>(4 + 2 * k, row, 0);
            data.MaterialCount[k] = tab.Get<unsigned short>(5 + 2 * k, row, 0);
        }
        data.ProtectionID = tab.Get<unsigned short>(12u, row, 0);
        data.ProtectionCount = tab.Get<unsigned short>(13u, row, 0);
        data.Unused[0] = tab.Get<unsigned short>(14u, row, 0);
        data.Unused[1] = tab.Get<unsigned short>(15u, row, 0);
        data.SuccessChance = tab.Get<unsigned short>(16u, row, 0);
    });
}

// Spreads level ranges into one record per level, so that the lookup needs no search. If the first
// two rows end at levels 10 and 20, the first fills positions 0 to 9 and the second adds positions
// 10 to 19, for levels 11 to 20. The rows have to come by rising last level, since a range that is
// already covered is not overwritten.
void CFormula::LoadAppend(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("append.txt"));
    for (unsigned row = 0; row < tab.GetRowCount(); ++row) {
        SAppendData data;
        data.LastLevel = tab.Get<unsigned short>(0u, row, 0);
        data.Money = tab.Get<unsigned int>(1u, row, 0);
        data.SecondFigure = tab.Get<unsigned int>(2u, row, 0);
        // The pairs start one column earlier than in the strengthen table, as there is no
        // attribute factor here: columns 3 to 10, with the protection material from column 11.
        for (unsigned k = 0; k < 4; ++k) {
            data.MaterialID[k] = tab.Get<unsigned short>(3 + 2 * k, row, 0);
            data.MaterialCount[k] = tab.Get<unsigned short>(4 + 2 * k, row, 0);
        }
        data.ProtectionID = tab.Get<unsigned short>(11u, row, 0);
        data.ProtectionCount = tab.Get<unsigned short>(12u, row, 0);
        data.SuccessChance = tab.Get<unsigned short>(13u, row, 0);
        // Position level - 1 holds the row whose range contains the level; a row
        // ending below the levels already covered adds nothing.
        if (m_AppendData.size() < data.LastLevel)
            m_AppendData.resize(data.LastLevel, data);
    }
}

// The rows must be sorted by rising VIP level, because GetFosterDataByVIPLevel stops at the first
// row above the level it is given.
void CFormula::LoadFoster(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("foster.txt"));
    AppendTableRows(tab, m_FosterData, [&](SFosterData& data, unsigned row) {
        data.VipLevel = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        data.MaxGain = static_cast<uint8_t>(tab.Get<unsigned short>(1u, row, 0));
        data.BaseCount = static_cast<uint8_t>(tab.Get<unsigned short>(2u, row, 0));
        data.ExtraChance = tab.Get<unsigned short>(3u, row, 0);
        data.MaterialID = tab.Get<unsigned short>(4u, row, 0);
        data.MaterialCount = tab.Get<unsigned short>(5u, row, 0);
        data.Money = tab.Get<unsigned short>(6u, row, 0);
    });
}

void CFormula::LoadAdvance(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("advance.txt"));
    // The row position is the quality, so row 0 must hold the cost for quality 0. The loop runs
    // over the fixed array, and further rows in the file are ignored.
    for (unsigned q = 0; q < ADVANCE_QUALITIES; ++q) {
        m_AdvanceData[q].Quality = static_cast<uint8_t>(q);
        m_AdvanceData[q].Money = tab.Get<unsigned int>(1u, q, 0); // column 0 is not read
    }
}

void CFormula::LoadInherit(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("inherit.txt"));
    // This table lies on its side: value k is in column k of row 0, and other rows are not read.
    for (unsigned k = 0; k < INHERIT_VALUES; ++k)
        m_InheritData[k] = tab.Get<unsigned int>(k, 0, 0);
}

// The rows have to follow the cloak levels in order, because GetCloakStrengthenData uses the same
// lookup by level as the append table, where position level - 1 holds the level.
void CFormula::LoadCloakStrengthen(CTabFile& tab)
{
    // The picture sits in column 3 and attribute B in column 7, away from their
    // places in the record.
    ReadTable(tab, ItemCfg("strengthen_cloak.txt"));
    AppendTableRows(tab, m_CloakStrengthenData, [&](SCloakStrengthenData& data, unsigned row) {
        data.Level = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        data.Name = tab.Get<const char*>(1u, row, "");
        data.Desc = tab.Get<const char*>(2u, row, "");
        data.Picture = tab.Get<const char*>(3u, row, "");
        data.AttrA = static_cast<uint8_t>(tab.Get<unsigned short>(4u, row, 0));
        data.AttrValue = tab.Get<unsigned int>(5u, row, 0);
        data.PrimaryValue = tab.Get<unsigned int>(6u, row, 0);
        data.AttrB = static_cast<uint8_t>(tab.Get<unsigned short>(7u, row, 0));
        data.Unused1 = tab.Get<unsigned int>(8u, row, 0);
        data.ExpToLevel = tab.Get<unsigned int>(9u, row, 0);
        data.ExpPerStrengthen = tab.Get<unsigned int>(10u, row, 0);
        data.Unused2[0] = tab.Get<unsigned short>(11u, row, 0);
        data.Unused2[1] = tab.Get<unsigned short>(12u, row, 0);
        data.MaterialID = tab.Get<unsigned short>(13u, row, 0);
        data.MaterialCount = tab.Get<unsigned short>(14u, row, 0);
        data.Money = tab.Get<unsigned int>(15u, row, 0);
        data.Unused3 = tab.Get<unsigned int>(16u, row, 0);
        data.Unused4 = tab.Get<const char*>(17u, row, "");
    });
}

void CFormula::LoadPetFoster(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("petfoster.txt"));
    AppendTableRows(tab, m_PetFosterData, [&](SPetFosterData& data, unsigned row) {
        data.VipLevel = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        // The changes are read as short and kept as signed bytes, so a minus sign survives; they
        // have to stay between -128 and 127.
        data.MinChange = static_cast<int8_t>(tab.Get<short>(1u, row, 0));
        data.MaxChange = static_cast<int8_t>(tab.Get<short>(2u, row, 0));
        data.BaseCount = static_cast<int8_t>(tab.Get<short>(3u, row, 0));
        data.ExtraChance = tab.Get<short>(4u, row, 0);
        data.Money = tab.Get<unsigned int>(5u, row, 0);
        data.Diamonds = tab.Get<unsigned int>(6u, row, 0);
    });
}

// Stores the star rows and derives from them, in the same pass, which star opens a skill or aura
// slot. The two lists only grow, so the rows must come by rising star for the first star with
// enough slots to be recorded.
void CFormula::LoadPetStar(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("petstar.txt"));
    // The first four columns are fixed and the rest are bonuses. The test is needed because the
    // subtraction is unsigned: with three columns it would wrap to a huge count instead of giving
    // none.
    const unsigned bonusColumns = tab.GetColumnCount() > 4 ? tab.GetColumnCount() - 4 : 0;
    AppendTableRows(tab, m_PetStarData, [&](SPetStarData& data, unsigned row) {
        data.Star = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        data.SkillSlots = static_cast<uint8_t>(tab.Get<unsigned short>(1u, row, 0));
        data.AuraSlots = static_cast<uint8_t>(tab.Get<unsigned short>(2u, row, 0));
        data.AdvancePoints = tab.Get<unsigned int>(3u, row, 0);
        // Both limits matter: the first stops at the columns the file has, the second keeps a
        // wider file from writing past AttrBonus.
        for (unsigned k = 0; k < bonusColumns && k < SPetStarData::BONUS_COUNT; ++k)
            data.AttrBonus[k] = tab.Get<unsigned int>(4 + k, row, 0);
        // Slot k opens at the first star whose row has more than k slots.
        while (m_PetSkillNeedStar.size() < data.SkillSlots)
            m_PetSkillNeedStar.push_back(data.Star);
        // If stars 1, 2 and 3 have 0, 1 and 3 aura slots, the list becomes 2, 3, 3: slot 0 opens
        // at star 2, slots 1 and 2 at star 3. A row with no more slots than are already listed
        // adds nothing.
        while (m_PetAuraNeedStar.size() < data.AuraSlots)
            m_PetAuraNeedStar.push_back(data.Star);
    });
}

void CFormula::LoadOpenHole(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("openhole.txt"));
    AppendTableRows(tab, m_OpenHoleData, [&](SOpenHoleData& data, unsigned row) {
        data.Socket = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        data.Money = tab.Get<unsigned int>(1u, row, 0);
        // Read with 32 bits but kept with 16, so the material id must not exceed 65535.
        data.MaterialID = static_cast<uint16_t>(tab.Get<unsigned int>(2u, row, 0));
    });
}

void CFormula::LoadArtifactDevour(CTabFile& tab)
{
    ReadTable(tab, ItemCfg("artifactdevour.txt"));
    AppendTableRows(tab, m_ArtifactDevourData, [&](SArtifactDevourData& data, unsigned row) {
        data.Level = tab.Get<unsigned char>(0u, row, 0); // the cell's character code
        data.PointsToLevel = tab.Get<unsigned int>(1u, row, 0);
        data.Money = tab.Get<unsigned int>(2u, row, 0);
    });
}

// The records sit in a fixed array indexed by quality, so the range check is what keeps a bad
// quality from reading past its end.
const SDecomposeData* CFormula::GetDecomposeData(unsigned char quality) const
{
    return quality < DECOMPOSE_QUALITIES ? &m_DecomposeData[quality] : nullptr;
}

const SStrengthenData* CFormula::GetStrengthenDataByLevel(unsigned char level) const
{
    return TableRowByLevel(m_StrengthenData, level);
}

// One lookup is enough because LoadAppend stored a copy for each level in a range. LastLevel in
// the result is the end of that range, not the level asked for.
const SAppendData* CFormula::GetAppendDataByLevel(unsigned char level) const
{
    return TableRowByLevel(m_AppendData, level);
}

// Finds the last row that does not lie above the VIP level. With rows for levels 0, 3 and 6, level
// 4 gets the row for 3 and level 9 the row for 6. A level below the first row gives null.
const SFosterData* CFormula::GetFosterDataByVIPLevel(unsigned char vipLevel) const
{
    for (size_t i = 0; i < m_FosterData.size(); ++i) {
        if (m_FosterData[i].VipLevel > vipLevel)
            return i == 0 ? nullptr : &m_FosterData[i - 1];
    }
    // No row lies above the level, so the highest one applies; an empty table has none to give.
    return m_FosterData.empty() ? nullptr : &m_FosterData.back();
}

const SAdvanceData* CFormula::GetAdvanceData(unsigned char quality) const
{
    return quality < ADVANCE_QUALITIES ? &m_AdvanceData[quality] : nullptr;
}

const SCloakStrengthenData* CFormula::GetCloakStrengthenData(unsigned char level) const
{
    return TableRowByLevel(m_CloakStrengthenData, level);
}

// The mode is a row position. The VipLevel stored in the row is not checked here, so that is left
// to the caller.
const SPetFosterData* CFormula::GetPetFosterData(unsigned char mode) const
{
    return TableRowByIndex(m_PetFosterData, mode);
}

const SPetStarData* CFormula::GetPetStarData(unsigned char star) const
{
    return TableRowByLevel(m_PetStarData, star);
}

// Slots count from 0. The answer 255 means that no loaded star row has that many slots.
unsigned char CFormula::GetPetSkillNeedStar(unsigned char slot) const
{
    return slot < m_PetSkillNeedStar.size() ? m_PetSkillNeedStar[slot] : 255;
}

unsigned char CFormula::GetPetAuraNeedStar(unsigned char slot) const
{
    return slot < m_PetAuraNeedStar.size() ? m_PetAuraNeedStar[slot] : 255;
}

// The socket number is used as the row position and the Socket column is not compared, so the
// file's row order has to match the socket numbers.
const SOpenHoleData* CFormula::GetOpenHoleDataByIndex(unsigned char socket) const
{
    return TableRowByIndex(m_OpenHoleData, socket);
}

const SArtifactDevourData* CFormula::GetArtifactDevourDataByLV(unsigned char level) const
{
    return TableRowByLevel(m_ArtifactDevourData, level);
}
