// The daily dungeon, the sky tower and the single values of "config/misc.xml".
#include "data/CFormula.h"

#include "CommonFile/CTabFile.h"
#include "data/AppendTableRows.h"
#include "CommonFile/XmlFile.h"
#include "data/TableLookup.h"

void CFormula::LoadDailyBattle()
{
    TiXmlDocument doc;
    ReadXml(doc, "config/moneyfvcker/daily_battle.xml");
    const TiXmlElement* root = doc.RootElement();
    if (root == nullptr)
        return;
    // Every child of the root is a type, whatever its name. Types are 16-bit, so
    // a skipped or far type costs at most 65536 empty records.
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        const unsigned short type = XmlGetAttr<unsigned short>(e, "type", 0);
        // The type is the place in the vector. Type 3 read into an empty vector makes four
        // records, with 0 to 2 left at their defaults until an element of that type fills them.
        if (m_DailyBattle.size() <= type)
            m_DailyBattle.resize(static_cast<size_t>(type) + 1);
        // Taken only after the resize, which may move the records. If a type occurs twice, the
        // second element replaces the name, adds its level bands behind the earlier ones and
        // overwrites just the VIP counts it lists.
        SDailyBattleData& data = m_DailyBattle[type];
        data.Type = static_cast<uint8_t>(type);
        data.Name = XmlGetAttr<const char*>(e, "name", "");

        const TiXmlElement* levels = e->FirstChildElement("levels");
        // A type without a levels element starts with null here and simply gets no bands; the VIP
        // loop below works the same way.
        for (const TiXmlElement* l = levels ? levels->FirstChildElement("level") : nullptr; l != nullptr;
             l = l->NextSiblingElement("level")) {
            SDailyBattleData::SLevelData& band = data.Levels.emplace_back();
            band.LvMin = XmlGetAttr<unsigned short>(l, "lvmin", 0);
            band.LvMax = XmlGetAttr<unsigned short>(l, "lvmax", 0);
            band.EnemyMin = XmlGetAttr<unsigned short>(l, "enemymin", 0);
            band.EnemyMax = XmlGetAttr<unsigned short>(l, "enemymax", 0);
        }

        const TiXmlElement* vips = e->FirstChildElement("vip_levels");
        for (const TiXmlElement* v = vips ? vips->FirstChildElement("vip") : nullptr; v != nullptr;
             v = v->NextSiblingElement("vip")) {
            const unsigned short lv = XmlGetAttr<unsigned short>(v, "lv", 0);
            const unsigned short count = XmlGetAttr<unsigned short>(v, "count", 0);
            // Counts are placed by VIP level, with 0 for levels not listed: entries for 0 and 3
            // give four places, of which 1 and 2 hold 0. The size check keeps a lower level that
            // comes later from shrinking the list.
            if (data.VipCounts.size() <= lv)
                data.VipCounts.resize(static_cast<size_t>(lv) + 1, 0);
            data.VipCounts[lv] = count;
        }
    }
}

void CFormula::LoadTiankongta(CTabFile& tab)
{
    // Column 0 is read by nobody: the floor is the row's position.
    ReadTable(tab, "config/moneyfvcker/tiankongta.txt");
    AppendTableRows(tab, m_Tiankongta, [&](STiankongtaBattleData& data, unsigned row) {
        data.ShownValue = tab.Get<unsigned int>(1u, row, 0);
        // Three battles of three enemies fill columns 2 to 10, battle by battle: the last enemy (k
        // = 2) of the second battle (b = 1) is in column 2 + 3 + 2 = 7.
        for (unsigned b = 0; b < 3; ++b) {
            for (unsigned k = 0; k < 3; ++k)
                data.Battles[b].Enemies[k] = tab.Get<unsigned short>(2 + 3 * b + k, row, 0);
        }
        // Rewards follow as pairs of item and count: columns 11 and 12, 13 and 14, 15 and 16.
        for (unsigned k = 0; k < 3; ++k) {
            data.RewardItem[k] = tab.Get<unsigned short>(11 + 2 * k, row, 0);
            data.RewardCount[k] = tab.Get<unsigned int>(12 + 2 * k, row, 0);
        }
    });
}

// Without a root element the materials stay at the 0 that Reset gave them.
void CFormula::LoadMisc()
{
    TiXmlDocument doc;
    ReadXml(doc, "config/misc.xml");
    const TiXmlElement* root = doc.RootElement();
    if (root == nullptr)
        return;
    m_BossChallengeMaterial = static_cast<uint16_t>(XmlGetValue<int>(root, "boss_challenge_material", 0));
    // The k-th child, whatever its name, is the ticket of daily battle type k.
    const TiXmlElement* materials = root->FirstChildElement("daily_battle_material");
    size_t k = 0;
    // The list is not grown here, so children beyond the loaded types are ignored, and with no
    // daily battles loaded none is stored. k counts skipped types too, so a gap in the types still
    // uses up one child.
    for (const TiXmlElement* e = materials ? materials->FirstChildElement() : nullptr;
         e != nullptr && k < m_DailyBattle.size(); e = e->NextSiblingElement(), ++k)
        m_DailyBattle[k].Material = static_cast<uint16_t>(XmlGetAttr<int>(e, "id", 0));
    m_PvPMaterial = static_cast<uint16_t>(XmlGetValue<int>(root, "pvp_material", 0));
}

const SDailyBattleData* CFormula::GetDailyBattleDataByType(unsigned char type) const
{
    // A type that was skipped in the file but lies below the highest one gives a default record,
    // not null; a non-null result does not prove that the type was listed.
    return type < m_DailyBattle.size() ? &m_DailyBattle[type] : nullptr;
}

unsigned short CFormula::GetDailyBattleMaterial(unsigned char type) const
{
    const SDailyBattleData* data = GetDailyBattleDataByType(type);
    // 0 stands both for a type outside the table and for one that was given no material.
    return data != nullptr ? data->Material : 0;
}

const STiankongtaBattleData* CFormula::GetTiankongtaBattleData(unsigned short floor) const
{
    return TableRowByLevel(m_Tiankongta, floor);
}
