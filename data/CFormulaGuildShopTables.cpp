// Guild levels and bosses, the shops, welfare, conditions and recharge.
#include "data/CFormula.h"

#include "CommonFile/CTabFile.h"
#include "data/AppendTableRows.h"
#include "data/TableLookup.h"

// Fills the guild, shop, welfare, condition and recharge tables and answers lookups on them. A
// loader reads one file into the CTabFile it is handed and turns the rows into records, binding
// cells to fields by column number, so moving a column in a file means changing the numbers here.
// The getters either pass a position to TableRowByIndex or scan the records for a matching key.
// They hand out pointers to records that the member tables keep owning, so a loader must run
// before its getters, and changing a table afterwards can leave older pointers dangling.
void CFormula::LoadConsortia(CTabFile& tab)
{
    ReadTable(tab, "config/gonghui.txt");
    AppendTableRows(tab, m_Consortia, [&](SConsortia& data, unsigned row) {
        // Both this and the member limit are cut to eight bits, so the file has to stay within 0
        // to 255; 300 would be stored as 44.
        data.Level = static_cast<uint8_t>(tab.Get<int>(0u, row, 0));
        data.MemberLimit = static_cast<uint8_t>(tab.Get<int>(1u, row, 0));
        data.SignIn1 = tab.Get<int>(2u, row, 0);
        data.SignIn2 = tab.Get<unsigned int>(3u, row, 0);
        data.SignIn3 = tab.Get<unsigned int>(4u, row, 0);
        data.SignIn4 = tab.Get<int>(5u, row, 0);
        data.ExpRequired = tab.Get<unsigned short>(6u, row, 0);
    });
}

void CFormula::LoadConsortiaBattle(CTabFile& tab)
{
    ReadTable(tab, "config/gonghuiboss.txt");
    AppendTableRows(tab, m_ConsortiaBattle, [&](SConsortiaBattleItem& data, unsigned row) {
        data.GuildLevel = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        data.BossLevel = tab.Get<unsigned short>(1u, row, 0);
        data.Name = tab.Get<const char*>(2u, row, "");
        data.Picture = tab.Get<const char*>(3u, row, "");
        // The six values fill columns 4 to 9, after the two levels, the name and the picture.
        for (unsigned k = 0; k < 6; ++k)
            data.Values[k] = tab.Get<unsigned int>(4 + k, row, 0);
    });
}

void CFormula::LoadStore(CTabFile& tab)
{
    ReadTable(tab, "config/Store.txt");
    AppendTableRows(tab, m_Store, [&](SStore& data, unsigned row) {
        data.ID = tab.Get<unsigned short>(0u, row, 0);
        data.Item = tab.Get<int>(1u, row, 0);
        data.Name = tab.Get<const char*>(2u, row, "");
        data.Kind = static_cast<uint8_t>(tab.Get<unsigned short>(3u, row, 0));
        data.OfferClass = tab.Get<unsigned short>(4u, row, 0);
        data.Unused = tab.Get<const char*>(5u, row, "");
        data.HalfPriceMark = tab.Get<unsigned short>(6u, row, 0);
        data.EightyPercentMark = tab.Get<unsigned short>(7u, row, 0);
        data.Price = tab.Get<unsigned short>(8u, row, 0);
        data.PriceUnit = tab.Get<unsigned char>(9u, row, 0); // the cell's character code
    });
}

void CFormula::LoadConsortiaStore(CTabFile& tab)
{
    ReadTable(tab, "config/ConsortiaStore.txt");
    AppendTableRows(tab, m_ConsortiaStore, [&](SConsortiaStore& data, unsigned row) {
        data.ID = tab.Get<unsigned short>(0u, row, 0);
        data.Item = tab.Get<unsigned short>(1u, row, 0);
        data.Name = tab.Get<const char*>(2u, row, "");
        data.Price = tab.Get<unsigned int>(3u, row, 0);
        data.OfferClass = tab.Get<unsigned short>(4u, row, 0);
    });
}

void CFormula::LoadWelfare(CTabFile& tab)
{
    ReadTable(tab, "config/welfare.txt");
    AppendTableRows(tab, m_Welfare, [&](SWelfareData& data, unsigned row) {
        data.Type = static_cast<uint8_t>(tab.Get<unsigned short>(0u, row, 0));
        data.ID = tab.Get<int>(1u, row, 0);
        // Reward ids and amounts alternate: k = 0 reads columns 2 and 3, k = 3 reads columns 8 and
        // 9, which puts the text in column 10.
        for (unsigned k = 0; k < 4; ++k) {
            data.RewardID[k] = tab.Get<unsigned short>(2 + 2 * k, row, 0);
            data.RewardAmount[k] = tab.Get<unsigned short>(3 + 2 * k, row, 0);
        }
        data.Text = tab.Get<const char*>(10u, row, "");
    });
}

void CFormula::LoadConditions(CTabFile& tab)
{
    ReadTable(tab, "config/items/condition.txt");
    AppendTableRows(tab, m_Conditions, [&](SConditionData& data, unsigned row) {
        data.ID = tab.Get<unsigned short>(0u, row, 0);
        data.Level = tab.Get<unsigned short>(1u, row, 0);
        // Read as a signed int and then cut to 16 bits, so a value of -1 would be kept as 65535.
        data.Quality = static_cast<uint16_t>(tab.Get<int>(2u, row, 0));
        data.Kind = tab.Get<unsigned short>(3u, row, 0);
        data.Profession = tab.Get<unsigned short>(4u, row, 0);
    });
}

void CFormula::LoadChongzhi(CTabFile& tab)
{
    ReadTable(tab, "config/chongzhi.txt");
    AppendTableRows(tab, m_Chongzhi, [&](SChongZhi& data, unsigned row) {
        data.ID = tab.Get<unsigned short>(0u, row, 0);
        data.Item = tab.Get<unsigned short>(1u, row, 0);
        data.Name = tab.Get<const char*>(2u, row, "");
        data.Amount1 = tab.Get<unsigned short>(3u, row, 0);
        data.Amount2 = tab.Get<unsigned short>(4u, row, 0);
    });
}

// The rows must stand in the file by rising threshold. Nothing here sorts them, and both charge
// lookups compare neighbouring rows.
void CFormula::LoadFullServerCharge(CTabFile& tab)
{
    ReadTable(tab, "config/FullServerCharge.txt");
    AppendTableRows(tab, m_FullServiceCharge, [&](SFullServiceChargeData& data, unsigned row) {
        data.Stage = tab.Get<int>(0u, row, 0);
        data.Threshold = tab.Get<unsigned int>(1u, row, 0);
        data.Unused = tab.Get<unsigned short>(2u, row, 0);
    });
}

// The level is passed on unchanged as the position. The Level column is not compared, so the order
// of the rows in the file decides which one is found.
const SConsortia* CFormula::GetConsortiaData(unsigned char level) const
{
    return TableRowByIndex(m_Consortia, level);
}

// Scans for the guild level instead of using the position. If two rows share a guild level, the
// earlier one wins; no match gives null.
const SConsortiaBattleItem* CFormula::GetConsortiaBattleData(unsigned char guildLevel) const
{
    for (const SConsortiaBattleItem& data : m_ConsortiaBattle) {
        if (data.GuildLevel == guildLevel)
            return &data;
    }
    return nullptr;
}

// Takes a row position, not the ID column. As the parameter is one byte, positions above 255 can't
// be asked for.
const SStore* CFormula::GetStoreData(unsigned char row) const
{
    return TableRowByIndex(m_Store, row);
}

const SConsortiaStore* CFormula::GetConsortiaStoreData(unsigned short row) const
{
    return TableRowByIndex(m_ConsortiaStore, row);
}

// Collects the matches in file order. An unknown type gives an empty vector; the vector belongs to
// the caller, the records don't.
std::vector<const SWelfareData*> CFormula::GetSWelfareDataByType(unsigned char type) const
{
    std::vector<const SWelfareData*> rows;
    for (const SWelfareData& data : m_Welfare) {
        if (data.Type == type)
            rows.push_back(&data);
    }
    return rows;
}

// Type and id must both match, so the same id may appear under several types.
const SWelfareData* CFormula::GetSWelfareData(unsigned char type, int id) const
{
    for (const SWelfareData& data : m_Welfare) {
        if (data.Type == type && data.ID == id)
            return &data;
    }
    return nullptr;
}

const SConditionData* CFormula::GetSConditionData(unsigned short id) const
{
    for (const SConditionData& data : m_Conditions) {
        if (data.ID == id)
            return &data;
    }
    return nullptr;
}

const SChongZhi* CFormula::GetChongzhiData(unsigned short row) const
{
    return TableRowByIndex(m_Chongzhi, row);
}

// Finds the stage still to be reached, not the one already held. With thresholds 100, 500 and
// 1000, a total of 50 gives the first row, 100 gives the second, 500 gives the third, and from
// 1000 on the last row is returned.
const SFullServiceChargeData* CFormula::GetFullServiceChargeData(unsigned long long total) const
{
    const std::vector<SFullServiceChargeData>& rows = m_FullServiceCharge;
    if (rows.empty())
        return nullptr;
    if (total < rows[0].Threshold)
        return &rows[0];
    // Writing i + 1 < size instead of i < size - 1 keeps the test correct for small tables, and a
    // single row skips the loop. A total equal to a threshold counts as having reached it.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].Threshold <= total && total < rows[i + 1].Threshold)
            return &rows[i + 1];
    }
    // The total is at least the first threshold here, so if no neighbouring pair encloses it, it
    // has reached the last one.
    if (total >= rows.back().Threshold)
        return &rows.back();
    return nullptr;
}

// Gives the stage already reached, one row behind GetFullServiceChargeData. With thresholds 100,
// 500 and 1000, a total of 500 returns the second row's stage, while the other method returns the
// third row.
int CFormula::GetStageByAmount(unsigned long long total) const
{
    const std::vector<SFullServiceChargeData>& rows = m_FullServiceCharge;
    // An empty table and a total below the first threshold both give 0, so callers can't tell the
    // two apart.
    if (rows.empty() || total < rows[0].Threshold)
        return 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].Threshold <= total && total < rows[i + 1].Threshold)
            return rows[i].Stage;
    }
    if (total >= rows.back().Threshold)
        return rows.back().Stage;
    return 0;
}
