#pragma once
// What buying an amulet level adds to a character's base values: the difference between
// that level's row and the row below it (accuracy, each primary attribute, experience
// bonus). The differences are signed, so a column that falls lowers the value instead of
// wrapping; a missing row counts as all zeros.
#include <cstdint>

class CCharacter;

// The highest amulet level.
constexpr uint8_t AMULET_MAX_LEVEL = 10;
struct SAmulet;

void AddAmuletLevelBonus(CCharacter& character, uint16_t level);
// The same from the two rows; null counts as all zeros.
void AddAmuletRowBonus(CCharacter& character, const SAmulet* now, const SAmulet* before);
