#pragma once
// A fighter's skill. For now only the registry of skill templates, which the
// rule tables fill at start-up; the fighter side joins it with the battle code.
#include "battle/SSkillTemplate.h"

#include <vector>

class CSkill
{
public:
    // Stores the template under its id (a later one with the same id replaces
    // the earlier) and records the id as one a pet can learn. The templates stay
    // owned by whoever loaded them.
    static void AddTemplate(SSkillTemplate* t);
    // Null for an id without a template.
    static SSkillTemplate* GetTemplateByID(unsigned short id);

private:
    static std::vector<SSkillTemplate*> m_vecAllTemplates; // by id - 1, gaps are null
    static std::vector<unsigned short> m_nAllPetSkillID; // registration order
};
