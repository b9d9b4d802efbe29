#pragma once
// The group battle page: the seven group-battle modes, of which only the first, the
// sky tower, can be entered. Shown as the main screen's full-screen page from the
// battle page's group-battle button.
#include "uikit/HubEntryList.h"
#include "uikit/TScreenFrame.h"

class CScrollView;
class CSceneNode;
class CWidget;
class ILoadContext;

class BattleGroupPage : public TScreenFrame<BattleGroupPage>
{
public:
    static constexpr int MODES = 7;

    BattleGroupPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnShowHeavenRoad(CWidget* sender);

private:
    HubEntryList m_Modes;
};
