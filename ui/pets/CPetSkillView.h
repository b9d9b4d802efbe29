#pragma once
// The pet skill view: an overlay the pet page opens for one pet, with the pet's four
// skill slots, a button that opens the skill choice panel for the pet and a close
// button. It follows the pets' skill answers while it is open.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "ui/pets/CSkillView.h"

class CPropPet;
class CSceneNode;
class ILoadContext;

class CPetSkillView : public TScreenFrame<CPetSkillView, CSkillView>
{
public:
    CPetSkillView(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void ShowPet(CPropPet* pet);
    void OnPlayerSelectSkill();
    void OnHide();
    void OnChangeSkill();

private:
    TClassTrigger<CPetSkillView> m_trgSelectSkill;
    MainPlayerWatch m_Watch;
};
