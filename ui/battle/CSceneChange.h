#pragma once
// The stage selection of the battle page: a row per world scene to move the idle
// battle there or to challenge its boss, the boss challenges left today, a button to
// buy one more, and the new-player guide's step that points at the boss. Built once,
// hidden, on the battle page's root; refreshed by the scene, VIP and boss answers.
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"

#include <cstdint>
#include <vector>

class CListView;
class CSceneChangeItem;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
enum class ETouchPhase;

class CSceneChange : public TScreenFrame<CSceneChange>
{
public:
    // The challenges a day brings; the panel offers no more than these.
    static constexpr uint16_t DAILY_BOSS_CHALLENGES = 10;
    // The scene whose boss the new-player guide challenges.
    static constexpr uint16_t GUIDE_SCENE = 1;

    CSceneChange(ILoadContext* ctx, CSceneNode* parent);
    ~CSceneChange() override;

    void OnCreated() override;

    // Every row's lock and buttons, then the challenges left.
    void Refresh();
    void RefreshBossChallengeCount();
    void ShowBossChallengePrompt();

    void OnHide(CWidget* sender, ETouchPhase phase);
    void OnBuyChallengeCount(CWidget* sender);
    void OnBuyChallengeCountOK(CWidget* sender);
    // The guide's button.
    void OnBossChallenge(CWidget* sender);

    // Asks the server to challenge the scene's boss, unless today's challenges are
    // used up (a notice then); false when nothing was sent.
    static bool RequestBossChallenge(uint16_t sceneID);

private:
    void BuildRows();

    CListView* m_pStageList = nullptr;
    CTextLabel* m_pChallengesLeft = nullptr;
    // Owned by their row widgets, which the stage list holds.
    std::vector<CSceneChangeItem*> m_vecItems;
    TRetained<CSceneNode> m_pBossPrompt;
};
