/*
 * Loads the enemy tables and builds fighters from their rows. InitData sends each file through
 * ReadDataTable, which fills an SEnemyData per row and passes it to AddEnemyData; s_Owned then
 * owns it, and m_vecAllData finds it at index id - 1. An enemy keeps a pointer to its row, and
 * BuildFromData copies name, level and attributes from it into the fighter. As only the id is
 * packed, the tables must be loaded before an enemy is built by id or unpacked.
 */
#include "battle/CEnemyCharacter.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CTabFile.h"
#include "CommonFile/IBufReader.h"
#include "battle/CSkill.h"
#include "battle/SEnemyData.h"
#include "data/CFormula.h"
#include "model/CPropTemplate.h"

#include <cstring>
#include <memory>

std::vector<SEnemyData*> CEnemyCharacter::m_vecAllData;

namespace {

std::vector<std::unique_ptr<SEnemyData>> s_Owned;

constexpr unsigned int DROP_PAIRS = 20;
constexpr unsigned int FIRST_DROP_COLUMN = 14;

// A template id when the cell starts with a digit, else an item tag; 0 for a tag
// that names no template.
unsigned short DropItemID(const CTabFile& tab, unsigned int col, unsigned int row)
{
    const char* cell = tab.Get<const char*>(col, row, "");
    if (cell[0] >= '0' && cell[0] <= '9')
        return tab.Get<unsigned short>(col, row, 0);
    const CPropTemplate* t = CPropTemplate::GetTemplateByTag(cell);
    return t ? t->GetID() : 0;
}

void ReadDrops(const CTabFile& tab, unsigned int row, SDropGroup& drops)
{
    for (unsigned int k = 0; k < DROP_PAIRS; ++k) {
        // Each pair is an item cell followed by its value cell: pair 0 is in columns 14 and 15,
        // the last, pair 19, in 52 and 53.
        const unsigned int col = FIRST_DROP_COLUMN + 2 * k;
        const unsigned short item = DropItemID(tab, col, row);
        const unsigned int value = tab.Get<unsigned int>(col + 1, row, 0);
        // An unusable pair is skipped and does not end the list, so later pairs still count.
        if (item == 0 || value == 0)
            continue;
        SDropGroupItem entry;
        entry.ID = item;
        // From 10000 on a certain drop of value / 10000 items, the rest ignored.
        const bool certain = value >= SDropGroup::FULL_CHANCE;
        // A value of 2500 gives a rate of 2500 for one item; 25000 gives the full rate and 2
        // items, the remaining 5000 being dropped.
        entry.Rate = static_cast<uint16_t>(certain ? SDropGroup::FULL_CHANCE : value);
        entry.MinAmount = entry.MaxAmount = certain ? value / SDropGroup::FULL_CHANCE : 1;
        drops.Items.push_back(entry);
    }
}

} // namespace

CEnemyCharacter::CEnemyCharacter()
{
    m_nType = TYPE_ENEMY;
    AddSkill(new CSkill(ATTACK_ACTION));
}

CEnemyCharacter::CEnemyCharacter(unsigned short id)
    : CEnemyCharacter()
{
    m_pData = GetEnemyDataByID(id);
    BuildFromData();
}

void CEnemyCharacter::BuildFromData()
{
    if (!m_pData)
        return;
    SCharacterCreateContext ctx;
    ctx.m_nType = TYPE_ENEMY;
    // The last byte of the buffer is not written, so a name cut to fit relies on the context
    // having a zero there.
    std::strncpy(ctx.m_szName, m_pData->Name.c_str(), sizeof(ctx.m_szName) - 1);
    ctx.m_nProfession = 0;
    ctx.m_nLevel = m_pData->Level;
    // The size is that of the destination, so the row's attribute array must have the same element
    // type and at least as many entries.
    std::memcpy(ctx.m_nAttrs, m_pData->Attrs, sizeof(ctx.m_nAttrs));
    CreateFromContext(ctx);
}

unsigned short CEnemyCharacter::GetEnemyID() const
{
    return m_pData ? m_pData->ID : 0;
}

const char* CEnemyCharacter::GetIconName() const
{
    return m_pData ? m_pData->HeadPicture.c_str() : nullptr;
}

void CEnemyCharacter::Pack(CBufFile& out) const
{
    // Must stay the same width as the read in UnPack. An enemy without a row writes 0, which the
    // other side again resolves to no row.
    out.Write(GetEnemyID());
}

void CEnemyCharacter::UnPack(IBufReader& in)
{
    // The attack was added by the constructor; only the row's values are built.
    m_pData = GetEnemyDataByID(in.Read<unsigned short>());
    BuildFromData();
}

void CEnemyCharacter::InitData()
{
    std::vector<unsigned short> newPlayer;
    // For an id found in several files the last one read wins, so the order of these calls decides
    // which row is used.
    ReadDataTable("config/enemy_data_newplayer.txt", &newPlayer);
    for (unsigned short id : newPlayer)
        CFormula::Inst().AddNewPlayerBattleEnemyID(id);
    ReadDataTable("config/enemy_data.txt", nullptr);
    ReadDataTable("config/boss_data.txt", nullptr);
    ReadDataTable("config/enemy_data_daily.txt", nullptr);
    ReadDataTable("config/enemy_data_tiankongta.txt", nullptr);
}

void CEnemyCharacter::ReadDataTable(const char* file, std::vector<unsigned short>* ids)
{
    CTabFile tab;
    tab.Load(file);
    for (unsigned int row = 0; row < tab.GetRowCount(); ++row) {
        const unsigned short id = tab.Get<unsigned short>(0u, row, 0);
        if (id == 0)
            break;
        auto data = std::make_unique<SEnemyData>();
        data->ID = id;
        data->Name = tab.Get<const char*>(1u, row, "");
        data->HeadPicture
            = std::string("VSxinxi/juesetouxiang/") + tab.Get<const char*>(2u, row, "") + ".csb";
        data->Level = tab.Get<unsigned short>(3u, row, 0);
        // One column fills both ends of the attack range, so a table row cannot give an enemy a
        // spread.
        const unsigned short attack = tab.Get<unsigned short>(4u, row, 0);
        data->Attrs[CHAR_ATTR_ATTACK_MIN] = attack;
        data->Attrs[CHAR_ATTR_ATTACK_MAX] = attack;
        data->Attrs[CHAR_ATTR_DEFENCE] = tab.Get<unsigned short>(5u, row, 0);
        data->Attrs[CHAR_ATTR_HP] = tab.Get<unsigned short>(6u, row, 0);
        data->Attrs[CHAR_ATTR_ACCURACY] = tab.Get<unsigned short>(7u, row, 0);
        data->Attrs[CHAR_ATTR_DODGE] = tab.Get<unsigned short>(8u, row, 0);
        data->Attrs[CHAR_ATTR_CRITICAL] = tab.Get<unsigned short>(9u, row, 0);
        data->Attrs[CHAR_ATTR_CRITICAL_RESISTANCE] = tab.Get<unsigned short>(10u, row, 0);
        data->Experience = tab.Get<unsigned short>(11u, row, 0);
        data->Money = tab.Get<unsigned short>(12u, row, 0);
        data->Achievement = tab.Get<unsigned short>(13u, row, 0);
        ReadDrops(tab, row, data->Drops);
        if (ids)
            ids->push_back(id);
        AddEnemyData(data.release());
    }
}

void CEnemyCharacter::AddEnemyData(SEnemyData* data)
{
    if (!data)
        return;
    s_Owned.emplace_back(data);
    // Has to return before the index is computed, as id - 1 would fall outside the registry.
    if (data->ID == 0)
        return;
    // Grows just far enough for the id: with 3 entries, id 7 makes it 7, leaving indexes 3 to 5
    // null for ids without a row. Only the pointers move, not the rows.
    if (m_vecAllData.size() < data->ID)
        m_vecAllData.resize(data->ID, nullptr);
    m_vecAllData[data->ID - 1] = data;
}

void CEnemyCharacter::ReleaseData()
{
    // The index is emptied before the owner, so it does not hold pointers to freed rows.
    m_vecAllData.clear();
    s_Owned.clear();
}

SEnemyData* CEnemyCharacter::GetEnemyDataByID(unsigned short id)
{
    if (id == 0 || id > m_vecAllData.size())
        return nullptr;
    return m_vecAllData[id - 1];
}
