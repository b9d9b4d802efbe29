#pragma once
// The amulet view: a popup over the amulet exchange showing one level's name, texts and
// bonuses and the main player's combat power. It is a character sheet by kind only: it
// uses neither the sheet's widgets nor its binding.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "ui/character/CPlayerInfo.h"

#include <cstdint>

class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class CAmuletPage : public TScreenFrame<CAmuletPage, CPlayerInfo>
{
public:
    CAmuletPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // Shows the view and, by the sender's tag, the values of one level.
    void ShowAmuletPage(CWidget* sender);
    void SHowShuxing(uint16_t level);
    void RefreshZhanli();
    void OnCancel(CWidget* sender);

    // The level a view button's tag stands for; 0 for a tag of none.
    static uint16_t LevelOfTag(int tag);

private:
    CTextLabel* m_pZhanli = nullptr;
    TClassTrigger<CAmuletPage> m_trgZhanli;
    // Declared after the trigger it follows.
    MainPlayerWatch m_Watch;
};
