#pragma once
// One member of the guild's member list: level, name, combat power, contribution and
// position, and a check box that picks the member on the management page. Built on a
// clone of the shared guild row layout; its widgets are found by tag.
#include "uikit/TPickedRow.h"

#include <cstdint>
#include <string>

class CConsortiaManage;
class CTextLabel;
class CWidget;
class ILoadContext;
struct ConsortiaPlayerData;

class CMemberItem : public TPickedRow<CMemberItem, CConsortiaManage>
{
public:
    static constexpr int TAG_LEVEL = 1;
    static constexpr int TAG_NAME = 2;
    static constexpr int TAG_POWER = 3;
    static constexpr int TAG_CONTRIBUTION = 4;
    static constexpr int TAG_POSITION = 5;
    static constexpr int TAG_SELECT = 6;

    CMemberItem(ILoadContext* ctx, CWidget* widget);

    void OnCreated() override;

    void Refresh(const ConsortiaPlayerData& member);

    // The dictionary text of a position (1 chairman, 2 vice chairman, 3 member); null
    // for any other.
    static const char* PositionKey(uint8_t position);

    std::string GetMemberName() const { return m_strName; }
    uint16_t GetMemberLevel() const { return m_nLevel; }
    uint32_t GetMemberForce() const { return m_nForce; }
    uint32_t GetMemberCont() const { return m_nContribution; }
    uint8_t GetMenberPos() const { return m_nPosition; }
    uint32_t GetCharacterID() const { return m_nPlayerID; }
    uint16_t GetMemberWorkID() const { return m_nWorkID; }

private:
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pForce = nullptr;
    CTextLabel* m_pContribution = nullptr;
    CTextLabel* m_pPosition = nullptr;
    std::string m_strName;
    uint16_t m_nLevel = 0;
    uint32_t m_nForce = 0;
    uint32_t m_nContribution = 0;
    uint8_t m_nPosition = 0;
    uint32_t m_nPlayerID = 0;
    uint16_t m_nWorkID = 0;
};
