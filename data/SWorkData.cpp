/*
 * Both passes add to what attrs already holds, so repeating one counts twice; the conversion reads
 * primaries the level pass has raised.
 */
#include "data/SWorkData.h"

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
            // GetValue brings in the primary's percent and flat parts too.
            const float add = static_cast<float>(attrs[i].GetValue()) * Factors[i][j];
            // Truncated per primary: adding 0.6 twice to 10 leaves 10, not 11.
            target.Base = TruncToInt32(static_cast<float>(target.Base) + add);
        }
    }
}
