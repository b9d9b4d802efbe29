#pragma once
// The pet and skill screens on the screen fixture: the skill tab, the pet skill view and
// the skill choice panel built as the main screen builds them, and the skill texts the
// rows show. The player is of profession 1, whose ten skills open at levels 1, 6, ... 46.
#include "CommonFile/CReference.h"
#include "engine/CCheckBox.h"
#include "model/CPlayer.h"
#include "model/CPropPet.h"
#include "model/CPropTemplate.h"
#include "support/ScreenFixture.h"
#include "ui/pets/CPetSkillView.h"
#include "ui/pets/CSkillItem.h"
#include "ui/pets/CSkillPage.h"
#include "ui/pets/CSkillSelectPanel.h"

#include <string>
#include <vector>

class PetsFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddTexts({
            { "skill_locked_pet", "Opens at star %d" },
            { "skill_locked_player", "Opens at level %d" },
            { "skill_unlocked", "Empty: choose a skill" },
        });
    }

    // The skill page's boxes of its pages, tagged by their page under its base.
    CCheckBox* PageBox(int page) const { return dynamic_cast<CCheckBox*>(Tagged(Find(m_pPage, "diban"), { page })); }
    // The slot rows of the skill tab and of the pet skill view, and the choice panel's
    // rows, as their lists hold them.
    std::vector<CSkillItem*> Slots() const { return FramesIn<CSkillItem>(m_pPage, "diban:ScrollView_1"); }
    std::vector<CSkillItem*> PetSlots() const
    {
        return FramesIn<CSkillItem>(m_pPetView, "Image_1:Image_24:Image_19:Image_9:ScrollView_1");
    }
    std::vector<CSkillItem*> Choices() const
    {
        return FramesIn<CSkillItem>(m_pSelect, "Image_1:Image_10:Image_5:Image_1:ScrollView_1");
    }
    // The three skill screens, in the main screen's order; the skill tab shown.
    void BuildSkillScreens()
    {
        m_pPage = new CSkillPage(nullptr, m_Scene.Get());
        m_pPetView = new CPetSkillView(nullptr, m_Scene.Get());
        m_pSelect = new CSkillSelectPanel(nullptr, m_Scene.Get());
        m_pPage->SetVisible(false);
        m_pPage->SetVisible(true);
    }

    // A fox in the pet bag at the star, with the skills of the first four skill ids.
    static CPropPet* GivePet(unsigned char star)
    {
        CReference<CProp> fox(CPropTemplate::GetTemplateByID(401)->CreateProp());
        auto* pet = static_cast<CPropPet*>(fox.GetPtr());
        for (int i = 0; i < CPropPet::SKILL_COUNT; ++i)
            pet->SetSkillID(i, static_cast<unsigned short>(i + 1));
        pet->InitSkills();
        pet->SetStar(star);
        EXPECT_TRUE(Player()->PickUpProp(fox, false));
        TakeNotices();
        return pet;
    }

    CSkillPage* m_pPage = nullptr;
    CPetSkillView* m_pPetView = nullptr;
    CSkillSelectPanel* m_pSelect = nullptr;
};
