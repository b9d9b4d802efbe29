#pragma once
// The static data of one skill: which action it performs, for which profession
// (0 for basic attacks) and from which level, with its display texts.
#include <string>

struct SSkillTemplate
{
    unsigned short SkillID = 0;
    unsigned short ActionID = 0;
    unsigned short Profession = 0;
    unsigned short Level = 0;
    std::string Name;
    std::string Desc;
    std::string Icon;
};
