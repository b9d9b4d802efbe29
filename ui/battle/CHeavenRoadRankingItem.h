#pragma once
// One row of the sky-tower ranking: position, name, combat power and floor.
#include "uikit/CUIFrame.h"

#include <cstdint>

class CTextLabel;
class CWidget;
class ILoadContext;
struct PlayerGroupBattleRanking;

class CHeavenRoadRankingItem : public CUIFrame
{
public:
    // Adopts the row widget.
    CHeavenRoadRankingItem(ILoadContext* ctx, CWidget* row);

    void OnCreated() override;
    void Refresh(const PlayerGroupBattleRanking& entry, uint16_t position);

    CTextLabel* GetNameLabel() const { return m_pName; }
    CTextLabel* GetFloorLabel() const { return m_pFloor; }

private:
    CTextLabel* m_pPosition = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CTextLabel* m_pFloor = nullptr;
};
