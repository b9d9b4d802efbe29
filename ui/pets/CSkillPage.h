#pragma once
// The player's skill page, the main screen's second tab: the four slots of one of the
// player's three skill pages, chosen by three check boxes, with the button that opens
// the skill choice panel for the page shown.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "ui/pets/CSkillView.h"

class CCheckBox;
class CSceneNode;
class ILoadContext;

class CSkillPage : public TScreenFrame<CSkillPage, CSkillView>
{
public:
    CSkillPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    void OnPlayerSelectSkill();
    void OnChangeSkill();
    void OnSwitchPage(CCheckBox* sender, bool selected);

private:
    static constexpr uint8_t PAGES = 3;

    CCheckBox* m_pPageBoxes[PAGES] = {};
    TClassTrigger<CSkillPage> m_trgSelectSkill;
    // Declared after the trigger it follows.
    MainPlayerWatch m_Watch;
};
