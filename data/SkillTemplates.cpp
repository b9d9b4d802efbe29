#include "data/SkillTemplates.h"

void SkillTemplates::Add(SSkillTemplate* t)
{
    // Id 0 has no place in a registry indexed by id - 1 (a skill row with an
    // empty id cell); it is neither stored nor offered to pets.
    if (t == nullptr || t->SkillID == 0)
        return;
    if (s_Templates.size() < t->SkillID)
        s_Templates.resize(t->SkillID, nullptr);
    s_Templates[t->SkillID - 1] = t;
    s_PetSkillIDs.push_back(t->SkillID);
}

void SkillTemplates::Clear()
{
    s_Templates.clear();
    s_PetSkillIDs.clear();
}

SSkillTemplate* SkillTemplates::Find(unsigned short id)
{
    if (id == 0 || id > s_Templates.size())
        return nullptr;
    return s_Templates[id - 1];
}
