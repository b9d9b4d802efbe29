#pragma once
// One stage of the idle battle: how many enemies of which id range appear there and
// which boss guards it. Also the two instant rewards that replace battles (the fast
// battle and the boss sweep), rolled on the shared generator that the caller seeds
// with the server's seed. Scenes are read once at start and kept until exit.
#include <cstdint>
#include <string>
#include <vector>

class CPlayer;
struct SBattleCreateContext;
struct SBattleStat;

class CWorldScene
{
public:
    static constexpr uint8_t ENEMY_SLOTS = 3;
    static constexpr int FAST_BATTLE_COST = 30;
    static constexpr unsigned char FAST_BATTLE_DROP = 6;

    // "config/scenelist.txt"; a row with id 0 is skipped. After the enemy tables.
    static void InitWorldScene();
    // Null for an id without a scene.
    static CWorldScene* GetWorldSceneByID(unsigned short id);
    // Entry i holds the scene of id i + 1, null where an id is missing.
    static const std::vector<CWorldScene*>& GetAllWorldScenes() { return m_pWorldScenes; }
    // Takes ownership; replaces an earlier scene of the same id. Id 0 is dropped.
    static void AddWorldScene(CWorldScene* scene);
    // Drops every scene, for a fresh load; nothing may refer to one afterwards.
    static void ReleaseWorldScenes();

    unsigned short GetID() const { return m_nID; }
    const char* GetName() const { return m_strName.c_str(); }
    const char* GetUIName() const { return m_strUIName.c_str(); }

    // Fills the enemy slots of a battle to be built: the boss for any battle type
    // but 0, else a drawn number of drawn enemies; and names this scene.
    void CreateEnemiesForBattle(SBattleCreateContext& ctx);
    // Rolls durationMs of idle battles at once from the player's recorded idle
    // statistics, for 30 diamonds; result gets the statistics of that stretch.
    // False, with nothing changed, without the diamonds or recorded idle time.
    bool OnPlayerFastBattle(CPlayer* player, unsigned int durationMs, SBattleStat& result);
    // The rewards of this scene's boss once more, without a fight.
    void OnBossChallengeFastBattle(CPlayer* player);

    // Fields as the table gives them.
    unsigned short m_nID = 0;
    // Set on load; nothing reads them.
    int32_t m_nFixed5 = 5;
    int32_t m_nFixed10 = 10;
    std::string m_strName;
    std::string m_strUIName;
    uint8_t m_nEnemyCountMin = 0;
    uint8_t m_nEnemyCountMax = 0;
    unsigned short m_nEnemyIDMin = 0;
    unsigned short m_nEnemyIDMax = 0;
    unsigned short m_nBossID = 0;

private:
    // The draws of one idle battle's enemies: the count, then one id per enemy.
    unsigned char DrawEnemyCount() const;
    unsigned short DrawEnemyID() const;

    static std::vector<CWorldScene*> m_pWorldScenes;
};
