#pragma once
// The sky tower: the player's best floor, the server's best, the next floor with its
// value and three rewards, a ladder of five floors, the day's sweeps, and buttons to
// challenge the next floor, sweep the passed ones and open the ranking. The server
// decides everything: the panel sends and the answers refresh it. Built once, hidden,
// by the main screen.
#include "uikit/TScreenFrame.h"

#include <cstdint>

class CHeavenRoadRanking;
class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class HeavenRoad : public TScreenFrame<HeavenRoad>
{
public:
    static constexpr int LADDER = 5;
    static constexpr int REWARDS = 3;

    HeavenRoad(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // The floors, the next floor's value and rewards, and the ladder.
    void RefreshLevel();
    void RefreshSaodangCount();

    void OnChallenge(CWidget* sender);
    void OnSaodang(CWidget* sender);
    void OnShowRanking(CWidget* sender);
    void OnHide(CWidget* sender);

    CHeavenRoadRanking* GetRanking() const { return m_pRanking; }

private:
    CTextLabel* m_pLadder[LADDER] = {};
    CTextLabel* m_pBestFloor = nullptr;
    CTextLabel* m_pServerBestFloor = nullptr;
    CTextLabel* m_pNextFloor = nullptr;
    CTextLabel* m_pFloorValue = nullptr;
    CTextLabel* m_pSweeps = nullptr;
    // Owned by their host widgets.
    CPropIcon* m_pRewards[REWARDS] = {};
    CHeavenRoadRanking* m_pRanking = nullptr;
};
