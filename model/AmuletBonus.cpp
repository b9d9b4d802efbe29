/*
 * Applies one amulet level to a character as a step from the row below, so levels must be added
 * one at a time, each once, to reach the full bonus.
 */
#include "model/AmuletBonus.h"

#include "battle/CCharacter.h"
#include "data/CFormula.h"
#include "data/ECharAttribute.h"
#include "data/SAmulet.h"

void AddAmuletLevelBonus(CCharacter& character, uint16_t level)
{
    // Level 0 has no row below it: level - 1 would become 65535 in the cast.
    if (level == 0)
        return;
    AddAmuletRowBonus(character, CFormula::Inst().GetAmuletData(level),
        CFormula::Inst().GetAmuletData(static_cast<uint16_t>(level - 1)));
}

void AddAmuletRowBonus(CCharacter& character, const SAmulet* now, const SAmulet* before)
{
    const SAmulet none;
    if (!now)
        now = &none;
    if (!before)
        before = &none;
    const auto diff = [](uint16_t a, uint16_t b) { return static_cast<int>(a) - static_cast<int>(b); };
    character.ModifyOrigAttr(CHAR_ATTR_ACCURACY, diff(now->AccuracyBonus, before->AccuracyBonus));
    // With PrimaryBonus 20 in the lower row and 30 in this one, each primary attribute gains 10,
    // not 30.
    const int primary = diff(now->PrimaryBonus, before->PrimaryBonus);
    for (int attr = CHAR_ATTR_PRIMARY_0; attr <= CHAR_ATTR_PRIMARY_3; ++attr)
        character.ModifyOrigAttr(static_cast<ECharAttribute>(attr), primary);
    character.ModifyOrigAttr(CHAR_ATTR_EXP_BONUS, diff(now->ExpBonus, before->ExpBonus));
}
