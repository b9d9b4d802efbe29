/*
 * Shows one pet's skills and keeps the list current while it is open. ShowPet fills the list and
 * starts watching for skill changes; OnHide stops the watch.
 */
#include "ui/pets/CPetSkillView.h"

#include "uikit/BindWidget.h"
#include "uikit/FindChild.h"
#include "engine/CWidget.h"
#include "model/CPropPet.h"
#include "model/EPlayerEvent.h"
#include "ui/pets/CSkillSelectPanel.h"

namespace {

const char* const BASE = "Image_1:Image_24";

} // namespace

CPetSkillView::CPetSkillView(ILoadContext* ctx, CSceneNode* parent)
    : m_trgSelectSkill(this, &CPetSkillView::OnPlayerSelectSkill)
    , m_Watch({ { PLAYER_EVENT_PET_SKILLS, &m_trgSelectSkill } })
{
    CreateFromRes(ctx, "chongwuxitong/chongwujineng.csb", parent, false);
}

void CPetSkillView::OnCreated()
{
    CWidget* root = GetNode();
    BuildList("Image_1:Image_24:Image_19:Image_9:ScrollView_1", true);
    CWidget* base = FindChild<CWidget>(root, BASE);
    // Both buttons are silent.
    BindButton(base, "Image_19:Button_6", [this](CWidget*) { OnChangeSkill(); });
    BindButton(base, "Button_7", [this](CWidget*) { OnHide(); });
    root->SetVisible(false);
}

void CPetSkillView::ShowPet(CPropPet* pet)
{
    m_pPet = pet;
    Refresh();
    // Changes made while the view is closed go unheard, which is why ShowPet refreshes each time
    // it opens.
    m_Watch.Follow();
    GetNode()->SetVisible(true);
}

void CPetSkillView::OnPlayerSelectSkill()
{
    Refresh();
}

void CPetSkillView::OnHide()
{
    m_Watch.Stop();
    GetNode()->SetVisible(false);
}

void CPetSkillView::OnChangeSkill()
{
    // Nothing is refreshed here: a new choice reaches the list through the skills event and
    // OnPlayerSelectSkill.
    if (CSkillSelectPanel* panel = CSkillSelectPanel::Inst(); panel && m_pPet)
        panel->ShowPet(m_pPet);
}
