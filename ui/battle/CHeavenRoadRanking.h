#pragma once
// The sky-tower ranking over the sky tower: the server's best climbers, asked for each
// time it is shown, one row per entry of the last answer. Rows are made when first
// needed and reused; rows beyond the answer are hidden.
#include "uikit/TScreenFrame.h"
#include "protocol/PlayerGroupBattleRanking.h"

#include <cstdint>
#include <vector>

class CHeavenRoadRankingItem;
class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class CHeavenRoadRanking : public TScreenFrame<CHeavenRoadRanking>
{
public:
    // The entries each showing asks for.
    static constexpr uint16_t ENTRIES = 20;

    CHeavenRoadRanking(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // Rebuilds the list from the entries, in their order.
    void Refresh(const std::vector<PlayerGroupBattleRanking>& entries);
    void OnHide(CWidget* sender);

    const std::vector<CHeavenRoadRankingItem*>& GetRows() const { return m_vecRows; }

private:
    // Owned by their row widgets, which the list holds.
    std::vector<CHeavenRoadRankingItem*> m_vecRows;
    CScrollView* m_pList = nullptr;
};
