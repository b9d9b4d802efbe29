/*
 * Writes a member count against the level's limit: 12 members of 50 give "12/50".
 */
#include "ui/social/ConsortiaPopulation.h"

#include "data/CFormula.h"

std::string ConsortiaPopulationText(unsigned int population, unsigned char level)
{
    const SConsortia* row = CFormula::Inst().GetConsortiaData(level);
    return std::to_string(population) + "/" + (row ? std::to_string(row->MemberLimit) : std::string("-"));
}
