/*
 * Formats a signed number as decimal text for a label.
 */
#include "app/uikit/SetLabelNumber.h"

#include "engine/CTextLabel.h"

#include <string>

void SetLabelNumber(CTextLabel* label, long long value)
{
    if (label)
        label->SetString(std::to_string(value));
}
