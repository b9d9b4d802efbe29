// A profession's attribute change on a fighter lives with the fighter it changes, so
// the rule tables below the battle never name it.
#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"
#include "data/SWorkData.h"

void SWorkData::ModifyAttr(
    CCharacter* character, ECharAttribute attr, int amount, EAttributeModifyType part) const
{
    if (attr < 0 || attr >= CHAR_ATTR_COUNT || part < 0 || part >= ATTR_MODIFY_TYPE_COUNT)
        return;
    SAttribute& a = character->GetAllAttrs()[attr];
    const int32_t before = a.GetValue();
    a.AddToPart(part, amount);
    if (attr >= CHAR_PRIMARY_ATTR_COUNT)
        return;
    const int32_t after = a.GetValue();
    for (int j = 0; j < CHAR_DERIVED_ATTR_COUNT; ++j) {
        const int32_t d = static_cast<int32_t>(
            static_cast<int64_t>(TruncToInt32(static_cast<float>(after) * Factors[attr][j]))
            - TruncToInt32(static_cast<float>(before) * Factors[attr][j]));
        if (d != 0)
            character->ModifyAttr(
                static_cast<ECharAttribute>(CHAR_DERIVED_ATTR_FIRST + j), d, ATTR_MODIFY_BASE);
    }
}
