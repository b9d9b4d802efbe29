// Prayer, achievement and honour ranks, VIP levels and amulets.
#include "data/CFormula.h"

#include "CommonFile/CTabFile.h"
#include "data/AppendTableRows.h"
#include "CommonFile/XmlFile.h"
#include "data/TableLookup.h"

// Loads the prayer settings from an XML file and the rank, VIP and amulet tables from column
// files, then serves the table rows by position. The prayer settings are a single record, while
// the other loaders store one record per row. LoadRanks leaves the path and the target to its
// caller, so tables with the same columns can share it. The getters pass their number on unchanged
// and don't compare the level or rank column, so the files must list their rows in that order
// without gaps.
void CFormula::LoadPray()
{
    TiXmlDocument doc;
    ReadXml(doc, "config/items/othercfg/qifu.xml");
    const TiXmlElement* root = doc.RootElement();
    // Leaving here keeps the prayer settings as they were; none of them is reset.
    if (root == nullptr)
        return;
    m_PrayDiamond.Diamond = XmlGetValue<unsigned int>(root, "diamond", 0);
    m_PrayDiamond.TimeInterval = XmlGetValue<unsigned int>(root, "timeInterval", 0);
    // The two ids are attributes of child elements. FirstChildElement returns null when the
    // element is absent, so XmlGetAttr has to cope with a null element.
    m_PrayDiamond.NormalID = XmlGetAttr<unsigned short>(root->FirstChildElement("normal"), "id", 0);
    m_PrayDiamond.ContinuousID = XmlGetAttr<unsigned short>(root->FirstChildElement("continuous"), "id", 0);
    // A present but empty element is an empty text, not a missing one.
    const char* text = XmlGetValue<const char*>(root, "ningshenhuaye", "");
    m_PrayDiamond.Text = text != nullptr ? text : "";
}

void CFormula::LoadRanks(CTabFile& tab, const char* path, std::vector<SAchievement>& out)
{
    ReadTable(tab, path);
    AppendTableRows(tab, out, [&](SAchievement& data, unsigned row) {
        data.Rank = tab.Get<unsigned short>(0u, row, 0);
        data.Name = tab.Get<const char*>(1u, row, "");
        // The four bonuses fill columns 2 to 5, which puts the required points in column 6.
        for (unsigned k = 0; k < 4; ++k)
            data.PrimaryBonus[k] = tab.Get<unsigned short>(2 + k, row, 0);
        data.PointsRequired = tab.Get<unsigned int>(6u, row, 0);
    });
}

void CFormula::LoadVip(CTabFile& tab)
{
    ReadTable(tab, "config/VIPbiao.txt");
    AppendTableRows(tab, m_Vips, [&](SVip& data, unsigned row) {
        data.Level = tab.Get<unsigned short>(0u, row, 0);
        data.Name = tab.Get<const char*>(1u, row, "");
        data.ExpRequired = tab.Get<unsigned int>(2u, row, 0);
        for (unsigned k = 0; k < 4; ++k)
            data.PrimaryBonus[k] = tab.Get<unsigned short>(3 + k, row, 0);
        data.FastBattles = tab.Get<unsigned short>(7u, row, 0);
        data.BossChallengePurchases = tab.Get<unsigned short>(8u, row, 0);
        data.GoldExchanges = tab.Get<unsigned short>(9u, row, 0);
        // These four columns, 10 to 13, are kept only as raw values; the PvP bonus follows in
        // column 14.
        for (unsigned k = 0; k < 4; ++k)
            data.Unused[k] = tab.Get<unsigned short>(10 + k, row, 0);
        data.PvPBonus = tab.Get<unsigned short>(14u, row, 0);
    });
}

void CFormula::LoadAmulets(CTabFile& tab)
{
    ReadTable(tab, "config/hushenfu3.txt");
    AppendTableRows(tab, m_Amulets, [&](SAmulet& data, unsigned row) {
        data.Level = tab.Get<unsigned short>(0u, row, 0);
        data.Name = tab.Get<const char*>(1u, row, "");
        data.Picture = tab.Get<const char*>(2u, row, "");
        data.LevelRequired = tab.Get<unsigned short>(3u, row, 0);
        data.AccuracyBonus = tab.Get<unsigned short>(4u, row, 0);
        data.Desc = tab.Get<const char*>(5u, row, "");
        data.PrimaryBonus = tab.Get<unsigned short>(6u, row, 0);
        data.ExpBonus = tab.Get<unsigned short>(7u, row, 0);
        data.SmeltingRequired = tab.Get<unsigned int>(8u, row, 0);
        data.EffectText = tab.Get<const char*>(9u, row, "");
    });
}

const SAchievement* CFormula::GetAchievementData(unsigned short rank) const
{
    return TableRowByIndex(m_Achievements, rank);
}

const SMilitaryRank* CFormula::GetMilitaryRankData(unsigned short rank) const
{
    return TableRowByIndex(m_MilitaryRanks, rank);
}

// The level is not shifted by one, so the file needs a first row for VIP level 0.
const SVip* CFormula::GetVipkData(unsigned short vipLevel) const
{
    return TableRowByIndex(m_Vips, vipLevel);
}

const SAmulet* CFormula::GetAmuletData(unsigned short level) const
{
    return TableRowByIndex(m_Amulets, level);
}
