#pragma once
// The client's copy of the signed-in player: identity, counters, inventories,
// equipment, pet, skills and skill pages, daily limits, battle state and
// statistics. The object is its own bus of 55 events; screens read it and
// register on it, message handlers change it. Main thread only.
#include "CommonFile/CEventTrigger.h"
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger1.h"
#include "data/ECharAttribute.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropPet.h"
#include "model/EPlayerBattleType.h"
#include "model/EPlayerEvent.h"
#include "model/EPlayerInventory.h"
#include "model/EPropType.h"
#include "model/InstituteData.h"
#include "model/PlayerOnceProperty.h"
#include "model/PlayerSetting.h"
#include "protocol/FullServiceChargeBuff.h"
#include "protocol/PlayerRankingData.h"
#include "protocol/SBattleStat.h"
#include "protocol/SOfflinePvPRecord.h"
#include "protocol/SPropID.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBattle;
class CBufFile;
class CCharacter;
class CConsortia;
class CHuoDong;
class ICoroutineContext;
class COfflinePvPShop;
class CPackageConn;
class CPetCharacter;
class CPlayerCharacter;
class CRewardData;
class CSkill;
class CSocial;
class CStore;
class CWorldScene;
class IBufReader;
struct ConsortiaPlayerData;
struct SPlayerCreateContext;
struct SPlayerPackData;
struct SPlayerInfoData;
struct SWorkData;

class CPlayer : public CEventTrigger<PLAYER_EVENT_COUNT>
{
public:
    static constexpr int SKILL_PAGES = 3;
    static constexpr int PAGE_SLOTS = 4;
    static constexpr int PVP_RECORDS = 10;
    static constexpr int DAILY_TYPES = 3;
    static constexpr int WORSHIP_IDS = 10;
    static constexpr uint16_t NO_PET = 0xffff;

    // The connection every Send goes to; null sends nothing.
    explicit CPlayer(CPackageConn* conn);
    ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // The main player. A new one replaces (and destroys) any earlier one, so a
    // second login answer on the same connection leaves no stale player behind.
    static CPlayer* CreateMainPlayer(CPackageConn* conn);
    static CPlayer* GetMainPlayer() { return s_pMainPlayer; }
    static void DestroyMainPlayer();

    // Queues raw bytes on the connection; false, and nothing queued, without one.
    bool Send(const void* data, int len);
    template <class T> bool Send(const T& record) { return Send(&record, static_cast<int>(sizeof(T))); }

    // Life cycle.
    // A character just created. False when its profession has no rule data.
    bool Init(const SPlayerCreateContext& ctx);
    // The login data block. False when the profession read has no rule data:
    // the login must then fail instead of building a fighter from nothing.
    bool InitFromData(IBufReader& reader, EPlayerBattleType type);
    void InitExtData(IBufReader& reader);
    // Builds the skills and the fighter; false (and nothing built) when the
    // profession has no rule data.
    bool InitCharacter();
    void OnLoginOK();
    // Ends a running battle before letting it go, so no battle dies unfinished.
    void OnDisconnect();

    // Another player's details: the base record and the worn equipment.
    bool InitPlayerInfo(IBufReader& reader);

    // Section readers of the data block, also used by message handlers.
    void InitDailyData(IBufReader& reader);
    void InitInstituteData(IBufReader& reader);
    void InitPlayerOnceProperty(IBufReader& reader);
    void InitOfflinePvP(IBufReader& reader);
    void InitPvPPlayerList(IBufReader& reader);
    void InitOfflinePvPShop(IBufReader& reader);
    void UnpackShopData(IBufReader& reader);
    void InitRewardData(IBufReader& reader);
    void InitHuoDongData(IBufReader& reader);
    // A guild block: refreshes the guild held, or creates it.
    void InitConsortiaInfo(IBufReader& reader);

    // Server messages: one handler per message type, defined with its model.
    template <class T> void OnPackage(const T* msg);

    // Writers of the data block (the server's side of it).
    void PackData(CBufFile& out, bool withStatistics);
    void PackGoodsData(CBufFile& out) const;
    void PackShopData(CBufFile& out) const;

    // Counters. Totals stay within 0..2147483647.
    void ModifyExp(int delta);
    void ModifyMoney(int delta);
    void ModifyDiamond(int delta);
    void ModifyRonglianzhi(int delta);
    void ModifyAchievement(int delta);
    void ModifyMilitary(int delta);
    void ModifyReputation(int delta);
    void ModifyWinNumber(int delta);
    void ModifyVipExp(int delta);
    void ModifyContribution(unsigned int delta);
    void ModifyVIPScore(int delta);
    void ModifyChargeAmount(unsigned int delta);
    void ModifyConsortiaID(unsigned int id);
    void SetLevel(unsigned short level);
    void SetCloakLevel(unsigned char level);
    unsigned int GetZhanli();
    void OnCharAttrChanged(ECharAttribute n);
    // Not nested: a second lock is a no-op and the first release unlocks.
    void LockAttr(bool lock);
    void BeginSceneDrop(unsigned char type);
    void EndSceneDrop() { m_bSceneDrop = false; }

    // Items and skills.
    bool PickUpProp(CProp* prop, bool test);
    bool DestroyProp(unsigned char inventory, uint16_t slot, bool test);
    bool SellProp(unsigned char inventory, uint16_t slot);
    void BatchSellProp(unsigned char quality);
    uint16_t ConsumeProp(unsigned char inventory, uint16_t templateID, uint32_t count, bool test);
    uint16_t GetPropCount(unsigned char inventory, uint16_t templateID);
    bool ExtendEquipmentInventory();
    uint32_t CanEquip(CPropEquipment* item, bool forPet) const;
    // Wears the item from the equipment bag; pet null = the player.
    bool Equip(CProp* item, CProp* pet);
    bool Equip(uint16_t bagSlot, uint16_t petSlot);
    bool UnEquip(CProp* item, CProp* pet);
    bool UnEquip(unsigned char equipSlot, uint16_t petSlot);
    // Event 5 with an SPropChangeEvent of the item.
    void FireProp(CProp* prop, uint32_t kind, uint32_t source, uint16_t position = 0);
    void SetPropOperationMode(bool on) { m_bPropOperationMode = on; }
    bool IsPropOperationMode() const { return m_bPropOperationMode; }
    CProp* GetPropByPropID(const SPropID& id) const;
    CPropPet* GetPet(uint16_t petSlot) const;
    // At most one pet is summoned; its auras act on the player's fighter.
    bool SummonPet(CProp* pet);
    bool SummonPet(uint16_t petSlot);
    bool UnSummonPet();
    void SelectSkill(unsigned char page, const unsigned char* indexes);
    bool IsUsingSkill(CSkill* skill, unsigned char page) const;
    unsigned char GetMaxSelectSkillCount() const;
    static uint16_t GetSelectSkillNeedLevel(unsigned char slot);

    // Battles and idle progress.
    void CheckStartBattle() { }
    // Only a scene the player has reached; an unknown id changes nothing.
    void EnterScene(unsigned short id);
    void EnterScene(CWorldScene* scene);
    // A battle's result; a reader carries the result's seed and the idle time (the
    // client), none means the server's own bookkeeping.
    void OnBattleResult(CBattle* battle, bool win, IBufReader* reader);
    void OnAutoBattleResult(CBattle* battle, bool win, IBufReader* reader);
    // The replay of a boss challenge or sweep, with the server's seed already set.
    bool StartBossChallenge(unsigned short sceneID);
    // The server's side: which battle comes next, and its start.
    void SetNextBattleType(unsigned char type);
    void StartBattle();
    bool StartOfflinePvP(CPlayer* opponent, bool useMaterial);
    bool StartDailyBattle(unsigned char type);
    bool StartTiankongtaBattle();
    CBattle* GetBattle() const;
    unsigned short GetBattleParam(unsigned char i) const { return i < 4 ? m_nBattleParams[i] : 0; }
    void SetBattleParam(unsigned char i, unsigned short value)
    {
        if (i < 4)
            m_nBattleParams[i] = value;
    }
    unsigned char GetNextBattleType() const { return m_nNextBattleType; }
    CWorldScene* GetNextWorldScene() const { return m_pNextWorldScene; }
    uint32_t GetLastBattleTime() const { return m_nLastBattleTime; }
    void StartTiankongtaFastBattle();
    void OnOfflinePvPResult(const SOfflinePvPRecord& record);
    bool CheckBuyBossChallenge() const;
    void BuyBossChallenge();
    bool IsEnableBossChallengeSaodang() const { return m_nVIPLevel != 0; }
    bool BuyPvPChallengCount();
    bool BuyDailyBattleCount();
    unsigned short GetMaxDailyBattleCount(unsigned char type) const;
    uint16_t GetCurDailyBattleCount(unsigned char type) const;

    // Daily limits and welfare.
    void OnDateChange();
    void ReceiveWelfare(int value, unsigned char type);
    static uint64_t CalculateTime(const unsigned short* gems, const unsigned short* levels, bool flag);

    // The fighter.
    CCharacter* CreateCharacterForBattle(bool pvpTarget, unsigned char page);
    // The fighter of a battle-start entry: the player's own fighters (1 the player, 2 the
    // summoned pet, 4 the stored arena target itself) or one read from the record.
    CCharacter* CreateBattleFighter(unsigned char createType, IBufReader& reader);

    // Getters and small setters.
    uint32_t GetPlayerID() const { return m_nPlayerID; }
    std::string GetPlayerName() const { return m_strName; }
    uint16_t GetWorkID() const { return m_nWorkID; }
    const SWorkData* GetWorkData() const { return m_pWorkData; }
    uint16_t GetLevel() const { return m_nLevel; }
    uint32_t GetExp() const { return m_nExp; }
    uint16_t GetVIPLevel() const { return m_nVIPLevel; }
    uint32_t GetVIPScore() const { return m_nVIPScore; }
    uint32_t GetVipExp() const { return m_nVipExp; }
    uint32_t GetMoney() const { return m_nMoney; }
    uint32_t GetDiamond() const { return m_nDiamond; }
    uint32_t GetRonglianzhi() const { return m_nRonglianzhi; }
    uint8_t GetAmuletLevel() const { return m_nAmuletLevel; }
    uint8_t GetCloakLevel() const { return m_nCloakLevel; }
    uint32_t GetCloakExp() const { return m_nCloakExp; }
    void SetCloakExp(uint32_t exp) { m_nCloakExp = exp; }
    uint32_t GetAchievement() const { return m_nAchievement; }
    uint8_t GetAchievementLevel() const { return m_nAchievementLevel; }
    uint32_t GetMilitary() const { return m_nMilitary; }
    uint8_t GetMilitaryRankLeve() const { return m_nMilitaryRankLevel; }
    uint32_t GetReputation() const { return m_nReputation; }
    uint32_t GetWinNumber() const { return m_nWinNumber; }
    uint32_t GetConsortiaID() const { return m_nConsortiaID; }
    uint32_t GetContribution() const { return m_nContribution; }
    uint32_t GetChargeAmount() const { return m_nChargeAmount; }
    uint16_t GetContinuousDays() const { return m_nContinuousDays; }
    uint16_t GetMaxWorldSceneID() const { return m_nMaxWorldSceneID; }
    CWorldScene* GetWorldScene() const { return m_pWorldScene; }
    uint8_t GetFastBattleCount() const { return m_nFastBattleCount; }
    uint16_t GetBossChallengeCount() const { return m_nBossChallengeCount; }
    uint16_t GetBossChallengeBuyCount() const { return m_nBossChallengeBuyCount; }
    SBattleStat& GetBattleStat() { return m_BattleStat; }
    InstituteData* GetCurInstituteData() { return &m_InstituteData; }
    PlayerOnceProperty& GetPlayerOnceProperty() { return m_OnceProperty; }
    const PlayerOnceProperty& GetPlayerOnceProperty() const { return m_OnceProperty; }
    const FullServiceChargeBuff& GetFullServiceChargeBuff() const { return m_FullServiceChargeBuff; }
    uint64_t GetLastFreePrayTime() const { return m_nLastFreePrayTime; }
    uint8_t GetPetAdvanceCount() const { return m_nPetAdvanceCount; }
    void AddPetAdvanceCount() { ++m_nPetAdvanceCount; }
    uint8_t GetChongbaiCount() const { return m_nChongbaiCount; }
    // The id worshipped i-th today; 0 past the ids kept.
    uint64_t GetChongbaiPlayerID(int i) const { return i >= 0 && i < WORSHIP_IDS ? m_nChongbaiPlayerIDs[i] : 0; }
    uint16_t GetTiankongtaMaxLevel() const { return m_nTiankongtaMaxLevel; }
    uint16_t GetTiankongtaServerMaxLevel() const { return m_nTiankongtaServerMaxLevel; }
    uint16_t GetTiankongtaSaodangCount() const { return m_nTiankongtaSaodangCount; }
    static uint16_t GetTiankongtaMaxSaodangCount() { return 1; }
    uint16_t GetPvPRefreshCount() const { return m_nPvPRefreshCount; }
    uint16_t GetOfflinePvPChallengeCount() const { return m_nOfflinePvPChallengeCount; }
    const SOfflinePvPRecord* GetOfflinePvPRecord() const { return m_OfflinePvPRecords; }
    const std::vector<PlayerRankingData>& GetOfflinePvPPlayers() const { return m_vecOfflinePvPPlayers; }
    CCharacter* GetOfflinePvPTarget() const;
    void SetOfflinePvPTarget(CCharacter* target);
    uint16_t GetDailyBattleUsed(unsigned char type) const
    {
        return type < DAILY_TYPES ? m_nDailyBattleUsed[type] : 0;
    }
    uint16_t GetDailyBattleBought(unsigned char type) const
    {
        return type < DAILY_TYPES ? m_nDailyBattleBought[type] : 0;
    }
    uint16_t GetDailyBattleProgress(unsigned char type) const
    {
        return type < DAILY_TYPES ? m_nDailyBattleProgress[type] : 0;
    }
    uint16_t GetDailyBattleLevel(unsigned char type) const
    {
        return type < DAILY_TYPES ? m_nDailyBattleLevel[type] : 0;
    }
    bool IsSceneDrop() const { return m_bSceneDrop; }
    uint8_t GetSceneDropType() const { return m_nSceneDropType; }
    const PlayerSetting& GetPlayerSetting() const { return m_PlayerSetting; }
    void SetPlayerSetting(const PlayerSetting& setting) { m_PlayerSetting = setting; }
    CSocial* GetSocial() const;
    // The relation lists, made empty when no list has arrived yet.
    CSocial& UseSocial();
    CConsortia* GetConsortia() const;
    CRewardData* GetRewardData() const;
    CStore* GetStoreData() const;
    COfflinePvPShop* GetPvPStoreData() const;
    CHuoDong* GetHuoDong() const;
    CPlayerCharacter* GetCharacter() const;
    CPropPet* GetCurPet() const { return m_pCurPet; }
    // The summoned pet's fighter, null without a summoned pet.
    CPetCharacter* GetPetCharacter() const;
    CInventory* GetInventory(EPlayerInventory id);
    const CReference<CPropEquipment>* GetAllEquipments() const { return m_pEquipments; }
    CPropEquipment* GetEquipment(unsigned char slot) const
    {
        return slot < EQUIP_SLOT_COUNT ? m_pEquipments[slot].GetPtr() : nullptr;
    }
    unsigned int GetSkillCount() const { return static_cast<unsigned int>(m_vecSkills.size()); }
    CSkill* GetSkill(unsigned char index) const;
    CSkill* GetAttackSkill() const;
    CSkill* const* GetSkillPage(unsigned char page) const
    {
        return page < SKILL_PAGES ? m_pSkillPages[page] : nullptr;
    }

    void ToPlayerInfoData(SPlayerInfoData& out) const;
    void ToConsortiaPlayerData(ConsortiaPlayerData& out);

private:
    // Adds delta to a 32-bit total in 64 bits and keeps it within 0..0x7fffffff.
    static uint32_t AddClamped(uint32_t total, int delta);
    // The steps every counter shares: the clamped sum, the gain line (no key: none),
    // the idle-battle statistic (null: none) and the event with the change.
    void ModifyCounter(uint32_t& total, int delta, const char* gainKey, uint32_t* statistic, int event);
    void ReportGain(const char* key, int delta);
    void CountGain(uint32_t& statistic, int delta);
    void FireInt(int slot, long long value);
    void CopyBaseRecord(const SPlayerPackData& d, bool own);
    void ReadEquipmentSection(IBufReader& reader);
    void ReadInventorySection(IBufReader& reader);
    // Who wears a piece: a pet (its fighter and slots) or, for null, the player.
    struct SWearer
    {
        CPropPet* Pet = nullptr;
        CCharacter* Character = nullptr;
        CReference<CPropEquipment>* Slots = nullptr;
        uint16_t Position = CPropEquipment::WEARER_PLAYER; // what the events and pieces record
    };
    // False for a wearer that is not a pet, or one without a fighter.
    bool GetWearer(CProp* pet, SWearer& out);
    // What Equip and UnEquip both check first: the item as equipment, with its slot and
    // its wearer (pet, or the player for null); null when it is no equipment of a known
    // slot or the wearer is not found.
    CPropEquipment* GetEquipTarget(CProp* item, CProp* pet, unsigned int& slot, SWearer& w);
    uint16_t SkillIndex(const CSkill* skill) const;
    void GiveWelfareReward(uint16_t id, uint16_t amount);
    void PickUpAll(std::vector<CReference<CProp>>& props);
    // The notice that one of the item was used up: "consumed_prop" with its coloured name.
    void WriteConsumedProp(unsigned short templateID);
    // Steps of the generic answer.
    void OnStartOfflinePvPAnswer(IBufReader& body);
    void OnJoinConsortiaAnswer(IBufReader& body, bool fromList);
    void OnLeaveConsortiaAnswer(bool dissolved);
    void OnAppointViceChairmanAnswer();
    // Equipment found by address or by equipment-bag position; null when it is none.
    CPropEquipment* GetEquipmentByPropID(const SPropID& id) const;
    CPropEquipment* GetBagEquipment(uint16_t position);
    // The floor's rewards appended; false when the floor has no data.
    bool AddFloorRewards(uint16_t floor, std::vector<CReference<CProp>>& out) const;
    // The battle let go, ended first when it still runs.
    void DropBattle();
    // The battle copies of the player's fighter (page 2) and of the summoned pet.
    void AddOwnFighters(CReference<CCharacter>* fighters);
    // A daily run's wave moved on by one, back to 0 past the run's last enemy.
    void AdvanceDailyWave(unsigned char type);

    static CPlayer* s_pMainPlayer;

    EPlayerBattleType m_eBattleType = PLAYER_BATTLE_TYPE_PLAYING;
    uint64_t m_nServerKey = 0;
    uint32_t m_nServerValue = 0;
    uint32_t m_nPlayerID = 0;
    std::string m_strName;
    uint64_t m_nDateTime = 0;
    uint16_t m_nWorkID = 0;
    uint16_t m_nLevel = 0;
    const SWorkData* m_pWorkData = nullptr;
    uint16_t m_nVIPLevel = 0;
    uint32_t m_nVIPScore = 0;
    uint32_t m_nVipExp = 0;
    uint32_t m_nZhanli = 0;
    uint32_t m_nConsortiaID = 0;
    uint32_t m_nContribution = 0;
    bool m_bAttrBatch = false;
    bool m_bZhanliDirty = true;
    uint32_t m_nChargeAmount = 0;
    uint32_t m_nExp = 0;
    uint32_t m_nMoney = 0;
    uint32_t m_nDiamond = 0;
    uint32_t m_nRonglianzhi = 0;
    uint8_t m_nAmuletLevel = 0;
    uint8_t m_nCloakLevel = 0;
    uint32_t m_nCloakExp = 0;
    uint32_t m_nAchievement = 0;
    uint8_t m_nAchievementLevel = 0;
    uint32_t m_nMilitary = 0;
    uint8_t m_nMilitaryRankLevel = 0;
    uint32_t m_nReputation = 0;
    uint32_t m_nWinNumber = 0;
    uint16_t m_nContinuousDays = 0;
    InstituteData m_InstituteData;
    PlayerOnceProperty m_OnceProperty;
    FullServiceChargeBuff m_FullServiceChargeBuff; // every factor 1 until a bonus is set
    PlayerSetting m_PlayerSetting;
    CReference<CSocial> m_pSocial;
    CReference<CConsortia> m_pConsortia;
    CReference<CRewardData> m_pRewardData;
    CReference<CStore> m_pStore;
    CReference<COfflinePvPShop> m_pOfflinePvPShop;
    CReference<CHuoDong> m_pHuoDong;
    CWorldScene* m_pWorldScene = nullptr;
    CWorldScene* m_pNextWorldScene = nullptr;
    uint16_t m_nMaxWorldSceneID = 1;
    uint16_t m_nBossChallengeCount = 0;
    uint16_t m_nBossChallengeBuyCount = 0;
    CReference<CBattle> m_pBattle;
    CReference<CPlayerCharacter> m_pCharacter;
    uint32_t m_nLastBattleTime = 0;
    uint32_t m_nNextBattleWait = 0;
    uint8_t m_nFastBattleCount = 0;
    uint16_t m_nFastBattleBuyCount = 0;
    uint8_t m_nNextBattleType = 0;
    bool m_bSceneDrop = false;
    uint8_t m_nSceneDropType = 0;
    uint16_t m_nBattleParams[4] = {};
    CPlayer* m_pPvPOpponent = nullptr;
    CReference<CCharacter> m_pPvPTarget;
    CPlayer* m_pPvPBattleOpponent = nullptr;
    SBattleStat m_BattleStat;
    CInventory m_Inventories[PLAYER_INVENTORY_COUNT];
    CReference<CPropEquipment> m_pEquipments[EQUIP_SLOT_COUNT];
    CReference<CPropPet> m_pCurPet;
    bool m_bPropOperationMode = false;
    uint8_t m_nPetAdvanceCount = 0;
    CReference<CSkill> m_pAttackSkill;
    std::vector<CReference<CSkill>> m_vecSkills;
    CSkill* m_pSkillPages[SKILL_PAGES][PAGE_SLOTS] = {};
    std::unique_ptr<TClassTrigger1<CPlayer, ECharAttribute>> m_AttrTriggers[CHAR_ATTR_COUNT];
    int32_t m_nAttrs[CHAR_ATTR_COUNT] = {};
    bool m_bAttrLocked = false;
    uint64_t m_nLastFreePrayTime = 0;
    int32_t m_nPrayCount = 0;
    bool m_bPrayFlag = false;
    uint64_t m_nExchangeTime = 0;
    uint16_t m_nExchangeCount = 0;
    bool m_bExchangeFlag = false;
    uint8_t m_nChongbaiCount = 0;
    uint64_t m_nChongbaiPlayerIDs[WORSHIP_IDS] = {};
    uint16_t m_nPvPRefreshCount = 0;
    uint16_t m_nOfflinePvPChallengeCount = 0;
    uint16_t m_nPvPValue = 0;
    std::vector<PlayerRankingData> m_vecOfflinePvPPlayers;
    SOfflinePvPRecord m_OfflinePvPRecords[PVP_RECORDS] = {};
    uint16_t m_nDailyBattleUsed[DAILY_TYPES] = {};
    uint16_t m_nDailyBattleBought[DAILY_TYPES] = {};
    uint16_t m_nDailyBattleProgress[DAILY_TYPES] = {};
    uint16_t m_nDailyBattleLevel[DAILY_TYPES] = {};
    uint16_t m_nTiankongtaServerMaxLevel = 0;
    uint16_t m_nTiankongtaMaxLevel = 0;
    uint16_t m_nTiankongtaSaodangCount = 0;
    CPackageConn* m_pConn = nullptr;
};
