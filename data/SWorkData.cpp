#include "data/SWorkData.h"

#include "battle/CCharacter.h"
#include "data/FloatTruncation.h"

void SWorkData::CalcAttrFromWorkLevel(unsigned short level, SAttribute* attrs) const
{
    const float steps = static_cast<float>(static_cast<int>(level) - 1); // level 0 gives -1
    for (int a = 0; a < CHAR_ATTR_COUNT; ++a) {
        const float add = Growth[a] * steps + Base[a];
        attrs[a].Base = TruncToInt32(static_cast<float>(attrs[a].Base) + add);
    }
}

void SWorkData::CalcBattleAttrFromBaseAttr(SAttribute* attrs) const
{
    for (int i = 0; i < CHAR_PRIMARY_ATTR_COUNT; ++i) {
        for (int j = 0; j < CHAR_DERIVED_ATTR_COUNT; ++j) {
            SAttribute& target = attrs[CHAR_DERIVED_ATTR_FIRST + j];
            const float add = static_cast<float>(attrs[i].GetValue()) * Factors[i][j];
            target.Base = TruncToInt32(static_cast<float>(target.Base) + add);
        }
    }
}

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
