/*
 * Fills the rule tables in one pass and looks up levels and new-player enemies in them. Init
 * stores the file filter, empties the tables, then runs the loaders one after another; they open
 * files through ReadTable and ReadXml, which apply that filter. The loaders share one table
 * object, and the order of the calls matters where one completes another's records.
 */
#include "data/CFormula.h"

#include "data/SkillTemplates.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "CommonFile/CTabFile.h"
#include "data/AppendTableRows.h"
#include "data/TableLookup.h"

CFormula& CFormula::Inst()
{
    static CFormula s_Inst;
    return s_Inst;
}

CFormula::CFormula() = default;
CFormula::~CFormula() = default;

// A new table or value needs its line here too: loaders such as LoadLevels append to what is
// there, and LoadMisc leaves its values alone when its file has no root, so a second Init would
// otherwise keep old data.
void CFormula::Reset()
{
    m_WorkData.clear();
    m_HitLevelFactor = float();
    m_HitAddend = float();
    m_DodgeLevelFactor = float();
    m_DodgeAddend = float();
    m_CriticalDiffFactor = float();
    m_CriticalLevelFactor = float();
    m_CriticalAddend = float();
    std::fill(std::begin(m_ZhanliWeights), std::end(m_ZhanliWeights), float());
    m_LevelData.clear();
    // The fixed arrays keep their size, so their elements are set back to defaults instead of
    // being cleared.
    std::fill(std::begin(m_DecomposeData), std::end(m_DecomposeData), SDecomposeData());
    m_StrengthenData.clear();
    m_AppendData.clear();
    m_FosterData.clear();
    std::fill(std::begin(m_AdvanceData), std::end(m_AdvanceData), SAdvanceData());
    std::fill(std::begin(m_InheritData), std::end(m_InheritData), uint32_t());
    m_CloakStrengthenData.clear();
    m_PetFosterData.clear();
    m_PetStarData.clear();
    m_PetSkillNeedStar.clear();
    m_PetAuraNeedStar.clear();
    m_OpenHoleData.clear();
    m_ArtifactDevourData.clear();
    m_PrayDiamond = SPrayDiamond();
    m_Achievements.clear();
    m_MilitaryRanks.clear();
    m_Vips.clear();
    m_Amulets.clear();
    m_Consortia.clear();
    m_ConsortiaBattle.clear();
    m_DailyBattle.clear();
    m_Tiankongta.clear();
    m_Store.clear();
    m_ConsortiaStore.clear();
    m_Welfare.clear();
    m_Conditions.clear();
    m_Chongzhi.clear();
    m_FullServiceCharge.clear();
    m_NewPlayerBattleEnemyIDs.clear();
    m_BossChallengeMaterial = uint16_t();
    m_PvPMaterial = uint16_t();
    // The skill templates are held outside this object, so emptying the members does not reach
    // them.
    SkillTemplates::Clear();
}

void CFormula::Init()
{
    Init(nullptr);
}

void CFormula::ReadTable(CTabFile& tab, const std::string& path) const
{
    LoadFilteredTable(tab, path, m_Reads);
}

void CFormula::ReadXml(TiXmlDocument& doc, const char* path) const
{
    LoadFilteredXml(doc, path, m_Reads);
}

void CFormula::Init(FileFilter reads)
{
    // Kept in a member for the length of the load, so the loaders need no filter parameter; it is
    // dropped at the end together with whatever it captured.
    m_Reads = std::move(reads);
    Reset();
    // One table object serves every tab file in turn; each loader copies what it
    // keeps before the next Load invalidates the cells.
    CTabFile tab;
    LoadLevels(tab);

    LoadWorks(tab);
    LoadWorkTexts(tab);
    LoadWorkGrowth(tab);
    SetCombatConstants();
    LoadZhanliWeights(tab);

    LoadDecompose(tab);
    LoadStrengthen(tab);
    LoadAppend(tab);
    LoadFoster(tab);
    LoadAdvance(tab);
    LoadInherit(tab);
    LoadCloakStrengthen(tab);
    LoadPetFoster(tab);
    LoadPetStar(tab);
    LoadOpenHole(tab);
    LoadArtifactDevour(tab);

    LoadPray();
    LoadRanks(tab, "config/chengjiu.txt", m_Achievements);
    LoadRanks(tab, "config/rongyu.txt", m_MilitaryRanks);
    LoadVip(tab);
    LoadAmulets(tab);

    LoadConsortia(tab);
    LoadConsortiaBattle(tab);
    LoadStore(tab);
    LoadConsortiaStore(tab);

    LoadDailyBattle();
    LoadTiankongta(tab);

    LoadWelfare(tab);
    LoadConditions(tab);
    LoadChongzhi(tab);
    LoadFullServerCharge(tab);

    // Completes the daily battle records, so it comes after them.
    LoadMisc();
    // The new-player enemies are not read here: their drops name item tags, which
    // resolve only once the item templates exist. The enemy reader appends them
    // through AddNewPlayerBattleEnemyID.
    m_Reads = nullptr;
}

void CFormula::LoadLevels(CTabFile& tab)
{
    ReadTable(tab, "config/level.txt");
    AppendTableRows(tab, m_LevelData, [&](SLevelData& data, unsigned row) {
        data.Level = tab.Get<unsigned short>(0u, row, 0);
        data.Experience = tab.Get<unsigned int>(1u, row, 0);
        // The cell is stored multiplied by 1000: 60 in the file becomes 60000.
        data.Duration = tab.Get<unsigned int>(2u, row, 0) * 1000u;
    });
}

const SLevelData* CFormula::GetLevelDataByLevel(unsigned short level) const
{
    return TableRowByLevel(m_LevelData, level);
}

const SLevelData* CFormula::GetLevelDataByExp(unsigned int exp) const
{
    if (m_LevelData.empty())
        return nullptr;
    size_t i = 0;
    // Relies on Experience rising from row to row, as the scan stops at the first larger one. With
    // 0, 100 and 300, exp 150 stops at i = 2 and gives row 1; exp 300 runs to i = 3 and gives row
    // 2. If even the first row is above exp, i stays 0 and that row is returned.
    while (i < m_LevelData.size() && m_LevelData[i].Experience <= exp)
        ++i;
    return &m_LevelData[i == 0 ? 0 : i - 1];
}

void CFormula::AddNewPlayerBattleEnemyID(unsigned short id)
{
    m_NewPlayerBattleEnemyIDs.push_back(id);
}

unsigned short CFormula::GetNewPlayerBattleEnemyID(unsigned short index) const
{
    // An index past the end gives 0, so a caller can count up until it meets 0, provided no stored
    // id is 0.
    return index < m_NewPlayerBattleEnemyIDs.size() ? m_NewPlayerBattleEnemyIDs[index] : 0;
}
