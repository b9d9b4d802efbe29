#pragma once
// The group battle page: the seven group-battle modes, of which only the first, the
// sky tower, can be entered. Shown as the main screen's full-screen page from the
// battle page's group-battle button.
#include "app/uikit/TScreenFrame.h"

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

    CScrollView* GetModeList() const { return m_pModeList; }
    CWidget* GetEntry(int index) const { return index >= 0 && index < MODES ? m_pEntries[index] : nullptr; }

private:
    CScrollView* m_pModeList = nullptr;
    CWidget* m_pEntries[MODES] = {};
};
