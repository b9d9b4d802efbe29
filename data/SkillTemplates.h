#pragma once
// Every profession's skill templates by id, and the ids a pet can learn, as the rule
// tables register them while they load. The templates stay owned by whoever loaded
// them; the skills of the battle read them from here.
#include "data/SSkillTemplate.h"

#include <vector>

class SkillTemplates
{
public:
    // Stores the template under its id (a later one with the same id replaces the
    // earlier) and records the id as one a pet can learn. Id 0 and null are skipped.
    static void Add(SSkillTemplate* t);
    // Forgets every template and pet-learnable id, before their owner loads them anew.
    static void Clear();
    // Null for an id without a template.
    static SSkillTemplate* Find(unsigned short id);
    // In registration order.
    static const std::vector<unsigned short>& PetSkillIDs() { return s_PetSkillIDs; }

private:
    static inline std::vector<SSkillTemplate*> s_Templates; // by id - 1, gaps are null
    static inline std::vector<unsigned short> s_PetSkillIDs;
};
