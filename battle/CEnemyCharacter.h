#pragma once
// A fighter made from a row of the enemy tables, with the enemies' basic attack as
// its only skill. Across the wire an enemy is just its id. Also the registry of
// the rows, read once at start and kept until exit.
#include "battle/CCharacter.h"

#include <vector>

struct SEnemyData;

class CEnemyCharacter : public CCharacter
{
public:
    static constexpr unsigned char TYPE_ENEMY = 3;
    // The basic attack every enemy carries.
    static constexpr unsigned short ATTACK_ACTION = 1;

    // An empty enemy with its attack, for UnPack.
    CEnemyCharacter();
    // The enemy of a row; without a row every attribute is 0, so it is dead from
    // the start and never acts.
    explicit CEnemyCharacter(unsigned short id);

    SEnemyData* GetData() const { return m_pData; }
    // 0 without a row.
    unsigned short GetEnemyID() const;
    const char* GetIconName() const override;
    void Pack(CBufFile& out) const override;
    void UnPack(IBufReader& in) override;

    // The four enemy tables, after the new-player table, whose ids go to the rule
    // tables' new-player list in file order. Needs the item templates (drop tags).
    static void InitData();
    // One table; a row with id 0 ends it. With ids, each row's id is appended.
    static void ReadDataTable(const char* file, std::vector<unsigned short>* ids);
    // Takes ownership; replaces an earlier row of the same id (rows handed out
    // before stay valid). A row with id 0 is kept but never found.
    static void AddEnemyData(SEnemyData* data);
    // Null for an id without a row.
    static SEnemyData* GetEnemyDataByID(unsigned short id);
    // Drops every row, for a fresh load; no enemy built from one may outlive this.
    static void ReleaseData();

private:
    void BuildFromData();

    static std::vector<SEnemyData*> m_vecAllData;

    SEnemyData* m_pData = nullptr;
};
