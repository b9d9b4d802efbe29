#include "battle/CSkill.h"

std::vector<SSkillTemplate*> CSkill::m_vecAllTemplates;
std::vector<unsigned short> CSkill::m_nAllPetSkillID;

void CSkill::AddTemplate(SSkillTemplate* t)
{
    // Id 0 has no place in a registry indexed by id - 1 (a skill row with an
    // empty id cell); it is neither stored nor offered to pets.
    if (t == nullptr || t->SkillID == 0)
        return;
    if (m_vecAllTemplates.size() < t->SkillID)
        m_vecAllTemplates.resize(t->SkillID, nullptr);
    m_vecAllTemplates[t->SkillID - 1] = t;
    m_nAllPetSkillID.push_back(t->SkillID);
}

SSkillTemplate* CSkill::GetTemplateByID(unsigned short id)
{
    if (id == 0 || id > m_vecAllTemplates.size())
        return nullptr;
    return m_vecAllTemplates[id - 1];
}
