#pragma once
// One guild of the guild list: rank, name, level, id and population against the
// level's member limit, and a check box that picks the guild in the list. Built on a
// clone of the shared guild row layout; its widgets are found by tag.
#include "uikit/TPickedRow.h"

#include <cstdint>
#include <string>

class CConsortiaList;
class CTextLabel;
class CWidget;
class ILoadContext;
struct ConsortiaRankingData;

class CConsortiaPanelItem : public TPickedRow<CConsortiaPanelItem, CConsortiaList>
{
public:
    static constexpr int TAG_RANK = 1;
    static constexpr int TAG_NAME = 2;
    static constexpr int TAG_LEVEL = 3;
    static constexpr int TAG_ID = 4;
    static constexpr int TAG_POPULATION = 5;
    static constexpr int TAG_SELECT = 6;

    CConsortiaPanelItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const ConsortiaRankingData& entry, int rank);

    uint32_t GetConsortiaID() const { return m_nConsortiaID; }
    uint8_t GetPopulation() const { return m_nPopulation; }
    uint32_t GetMinFightingForce() const { return m_nMinFightingForce; }
    uint8_t GetConsortiaLevel() const { return m_nLevel; }
    std::string GetConsortiaName() const { return m_strName; }

private:
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pID = nullptr;
    CTextLabel* m_pPopulation = nullptr;
    CTextLabel* m_pRank = nullptr;
    uint32_t m_nConsortiaID = 0;
    uint8_t m_nPopulation = 0;
    uint32_t m_nMinFightingForce = 0;
    uint8_t m_nLevel = 0;
    std::string m_strName;
};
