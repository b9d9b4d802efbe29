#pragma once
// A guild's members against its level's limit, as the guild screens show it: "n/limit",
// or "n/-" for a level the guild table has no row for.
#include <string>

std::string ConsortiaPopulationText(unsigned int population, unsigned char level);
