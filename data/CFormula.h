#pragma once
// Owner of every static rule table (read once at start from "config/", only read
// afterwards) and of the combat formulas. Getters return null (a record) or 0
// (a value) for a key outside their table; lookups are by level (position
// level - 1; level 0 never matches), by index (0-based) or by a search.
#include "CommonFile/FileFilter.h"
#include "data/ECharAttribute.h"
#include "data/SAchievement.h"
#include "data/SAdvanceData.h"
#include "data/SAmulet.h"
#include "data/SAppendData.h"
#include "data/SArtifactDevourData.h"
#include "data/SAttribute.h"
#include "data/SChongZhi.h"
#include "data/SCloakStrengthenData.h"
#include "data/SConditionData.h"
#include "data/SConsortia.h"
#include "data/SConsortiaBattleItem.h"
#include "data/SConsortiaStore.h"
#include "data/SDailyBattleData.h"
#include "data/SDecomposeData.h"
#include "data/SFosterData.h"
#include "data/SFullServiceChargeData.h"
#include "data/SLevelData.h"
#include "data/SOpenHoleData.h"
#include "data/SPetFosterData.h"
#include "data/SPetStarData.h"
#include "data/SPrayDiamond.h"
#include "data/SStore.h"
#include "data/SStrengthenData.h"
#include "data/STiankongtaBattleData.h"
#include "data/SVip.h"
#include "data/SWelfareData.h"
#include "data/SWorkData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTabFile;
class TiXmlDocument;

class CFormula
{
public:
    static constexpr int WORK_SLOTS = 56; // professions 1-6, pet variants 11-56
    static constexpr int DECOMPOSE_QUALITIES = 6;
    static constexpr int ADVANCE_QUALITIES = 5;
    static constexpr int INHERIT_VALUES = 8;

    static CFormula& Inst();

    CFormula();
    ~CFormula();
    CFormula(const CFormula&) = delete;
    CFormula& operator=(const CFormula&) = delete;

    // Loads every table in a fixed order (later tables rely on earlier ones) and
    // registers the skill templates with CSkill, which then points into this
    // object: only the process-wide instance is meant to register for good.
    // A missing or unreadable file leaves its table empty and is logged.
    // Loads every rule table; a second call starts again from empty tables.
    void Init();
    // Init over only the files the filter takes (CommonFile/FileFilter.h).
    void Init(FileFilter reads);

    // Levels.
    const SLevelData* GetLevelDataByLevel(unsigned short level) const;
    // The row before the first one whose experience is above exp (the last row
    // when none is); the first row below the second threshold; null when empty.
    const SLevelData* GetLevelDataByExp(unsigned int exp) const;

    // Enemies of the new-player battle, in the order of their table. The enemy
    // reader appends them once the item templates exist.
    void AddNewPlayerBattleEnemyID(unsigned short id);
    unsigned short GetNewPlayerBattleEnemyID(unsigned short index) const;

    // Item operations.
    const SDecomposeData* GetDecomposeData(unsigned char quality) const;
    const SStrengthenData* GetStrengthenDataByLevel(unsigned char level) const;
    const SAppendData* GetAppendDataByLevel(unsigned char level) const;
    // The row before the first one whose VIP level is above v, the last row when
    // none is, null when the first row already is.
    const SFosterData* GetFosterDataByVIPLevel(unsigned char vipLevel) const;
    const SAdvanceData* GetAdvanceData(unsigned char quality) const;
    const uint32_t* GetInheritData() const { return m_InheritData; } // 8 values
    const SCloakStrengthenData* GetCloakStrengthenData(unsigned char level) const;
    const SPetFosterData* GetPetFosterData(unsigned char mode) const;
    const SPetStarData* GetPetStarData(unsigned char star) const;
    // The star at which a slot opens; 255 for a slot that never opens.
    unsigned char GetPetSkillNeedStar(unsigned char slot) const;
    unsigned char GetPetAuraNeedStar(unsigned char slot) const;
    const SOpenHoleData* GetOpenHoleDataByIndex(unsigned char socket) const;
    const SArtifactDevourData* GetArtifactDevourDataByLV(unsigned char level) const;

    // Progression.
    unsigned short GetPrayDiamodNum() const { return static_cast<unsigned short>(m_PrayDiamond.Diamond); }
    unsigned int GetPrayTimeInterval() const { return m_PrayDiamond.TimeInterval; }
    unsigned short GetPrayNormalID() const { return m_PrayDiamond.NormalID; }
    unsigned short GetPrayContinuousID() const { return m_PrayDiamond.ContinuousID; }
    std::string GetNingshenhuaye() const { return m_PrayDiamond.Text; }
    const SAchievement* GetAchievementData(unsigned short rank) const;
    const SMilitaryRank* GetMilitaryRankData(unsigned short rank) const;
    const SVip* GetVipkData(unsigned short vipLevel) const;
    const SAmulet* GetAmuletData(unsigned short level) const;

    // Guild, shops, welfare, recharge, conditions.
    const SConsortia* GetConsortiaData(unsigned char level) const;
    const SConsortiaBattleItem* GetConsortiaBattleData(unsigned char guildLevel) const;
    const SStore* GetStoreData(unsigned char row) const;
    const SConsortiaStore* GetConsortiaStoreData(unsigned short row) const;
    std::vector<const SWelfareData*> GetSWelfareDataByType(unsigned char type) const;
    const SWelfareData* GetSWelfareData(unsigned char type, int id) const;
    const SConditionData* GetSConditionData(unsigned short id) const;
    const SChongZhi* GetChongzhiData(unsigned short row) const;
    // The stage still to complete at a server-wide total, or the last stage once
    // all are; null for an empty table.
    const SFullServiceChargeData* GetFullServiceChargeData(unsigned long long total) const;
    // The stage number reached at a server-wide total; 0 for none or an empty table.
    int GetStageByAmount(unsigned long long total) const;

    // Daily dungeon, sky tower, single values.
    const SDailyBattleData* GetDailyBattleDataByType(unsigned char type) const;
    unsigned short GetDailyBattleMaterial(unsigned char type) const;
    const STiankongtaBattleData* GetTiankongtaBattleData(unsigned short floor) const;
    unsigned short GetBossChallengeMaterial() const { return m_BossChallengeMaterial; }
    unsigned short GetPvPMaterial() const { return m_PvPMaterial; }

    // Professions and combat.
    const SWorkData* GetWorkDataByID(unsigned short id) const;
    float HitRate(int accuracy, int dodge, short attackerLevel, short defenderLevel) const;
    float CriticalRate(int critical, int resistance, unsigned short attackerLevel, int reduction) const;
    // Combat power of 31 attributes; the two are the same computation.
    unsigned int CalcCharZhanli(const SAttribute* attrs) const;
    unsigned int CalcEquipZhanli(const SAttribute* attrs) const { return CalcCharZhanli(attrs); }

private:
    // Every table back to empty, as after construction.
    void Reset();
    // The file's table or document, or an empty one for a file the filter leaves out.
    void ReadTable(CTabFile& tab, const std::string& path) const;
    void ReadXml(TiXmlDocument& doc, const char* path) const;
    void LoadLevels(CTabFile& tab);
    void LoadWorks(CTabFile& tab);
    void LoadWorkTexts(CTabFile& tab);
    void LoadWorkGrowth(CTabFile& tab);
    void SetCombatConstants();
    void LoadZhanliWeights(CTabFile& tab);
    void LoadDecompose(CTabFile& tab);
    void LoadStrengthen(CTabFile& tab);
    void LoadAppend(CTabFile& tab);
    void LoadFoster(CTabFile& tab);
    void LoadAdvance(CTabFile& tab);
    void LoadInherit(CTabFile& tab);
    void LoadCloakStrengthen(CTabFile& tab);
    void LoadPetFoster(CTabFile& tab);
    void LoadPetStar(CTabFile& tab);
    void LoadOpenHole(CTabFile& tab);
    void LoadArtifactDevour(CTabFile& tab);
    void LoadPray();
    void LoadRanks(CTabFile& tab, const char* path, std::vector<SAchievement>& out);
    void LoadVip(CTabFile& tab);
    void LoadAmulets(CTabFile& tab);
    void LoadConsortia(CTabFile& tab);
    void LoadConsortiaBattle(CTabFile& tab);
    void LoadStore(CTabFile& tab);
    void LoadConsortiaStore(CTabFile& tab);
    void LoadDailyBattle();
    void LoadTiankongta(CTabFile& tab);
    void LoadWelfare(CTabFile& tab);
    void LoadConditions(CTabFile& tab);
    void LoadChongzhi(CTabFile& tab);
    void LoadFullServerCharge(CTabFile& tab);
    void LoadMisc();

    SWorkData* WorkSlot(unsigned short id);

    // What the load in progress reads; empty for every file.
    FileFilter m_Reads;

    std::vector<std::unique_ptr<SWorkData>> m_WorkData; // place id - 1; gaps are null
    float m_HitLevelFactor = 0.f;
    float m_HitAddend = 0.f;
    float m_DodgeLevelFactor = 0.f;
    float m_DodgeAddend = 0.f;
    float m_CriticalDiffFactor = 0.f;
    float m_CriticalLevelFactor = 0.f;
    float m_CriticalAddend = 0.f;
    float m_ZhanliWeights[CHAR_ATTR_COUNT] = {};
    std::vector<SLevelData> m_LevelData;
    SDecomposeData m_DecomposeData[DECOMPOSE_QUALITIES];
    std::vector<SStrengthenData> m_StrengthenData;
    std::vector<SAppendData> m_AppendData;
    std::vector<SFosterData> m_FosterData;
    SAdvanceData m_AdvanceData[ADVANCE_QUALITIES];
    uint32_t m_InheritData[INHERIT_VALUES] = {};
    std::vector<SCloakStrengthenData> m_CloakStrengthenData;
    std::vector<SPetFosterData> m_PetFosterData;
    std::vector<SPetStarData> m_PetStarData;
    std::vector<uint8_t> m_PetSkillNeedStar;
    std::vector<uint8_t> m_PetAuraNeedStar;
    std::vector<SOpenHoleData> m_OpenHoleData;
    std::vector<SArtifactDevourData> m_ArtifactDevourData;
    SPrayDiamond m_PrayDiamond;
    std::vector<SAchievement> m_Achievements;
    std::vector<SMilitaryRank> m_MilitaryRanks;
    std::vector<SVip> m_Vips;
    std::vector<SAmulet> m_Amulets;
    std::vector<SConsortia> m_Consortia;
    std::vector<SConsortiaBattleItem> m_ConsortiaBattle;
    std::vector<SDailyBattleData> m_DailyBattle;
    std::vector<STiankongtaBattleData> m_Tiankongta;
    std::vector<SStore> m_Store;
    std::vector<SConsortiaStore> m_ConsortiaStore;
    std::vector<SWelfareData> m_Welfare;
    std::vector<SConditionData> m_Conditions;
    std::vector<SChongZhi> m_Chongzhi;
    std::vector<SFullServiceChargeData> m_FullServiceCharge;
    std::vector<unsigned short> m_NewPlayerBattleEnemyIDs;
    uint16_t m_BossChallengeMaterial = 0;
    uint16_t m_PvPMaterial = 0;
};
