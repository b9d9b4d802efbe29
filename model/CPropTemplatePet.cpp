/*
 * Reads pet rows and makes pets from them: a new pet first gets a random skill id in each place,
 * then its skills are set up.
 */
#include "model/CPropTemplatePet.h"

#include "CommonFile/CTabFile.h"
#include "battle/CSkill.h"
#include "model/CPropPet.h"
#include "model/EPropType.h"

void CPropTemplatePet::ReadRow(const CTabFile& tab, unsigned int row)
{
    // Maximum stack 0 keeps pets as separate items in CreateProps.
    SetBase(tab.Get<unsigned short>(0u, row, 0), PROP_TYPE_PET, tab.Get<const char*>(1u, row, ""),
        PropIconPath("chongwuxitong/", tab.Get<const char*>(2u, row, "")), tab.Get<const char*>(3u, row, ""),
        static_cast<uint8_t>(tab.Get<unsigned short>(4u, row, 0)), 0, 0);
    m_strHead = PropIconPath("VSxinxi/juesetouxiang/chongwutouxiang/", tab.Get<const char*>(5u, row, ""));
    m_strPortrait = PropIconPath("chongwuxitong/", tab.Get<const char*>(6u, row, ""));
    m_nWorkID = tab.Get<unsigned short>(7u, row, 0);
}

CProp* CPropTemplatePet::CreateProp()
{
    CPropPet* pet = new CPropPet(this, 1);
    // One draw per skill, in skill order, as the server makes the pet.
    for (int i = 0; i < CPropPet::SKILL_COUNT; ++i)
        pet->SetSkillID(i, CSkill::GetRandomPetSkill());
    // Has to follow the loop, since the skill ids are set there.
    pet->InitSkills();
    return pet;
}
