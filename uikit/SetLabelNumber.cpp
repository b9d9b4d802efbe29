/*
 * Formats the number with std::to_string; the path overload leaves the null check to the label
 * overload.
 */
#include "uikit/SetLabelNumber.h"

#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"

#include <string>

void SetLabelNumber(CTextLabel* label, long long value)
{
    if (label)
        label->SetString(std::to_string(value));
}

void SetLabelNumber(CSceneNode* root, const char* path, long long value)
{
    SetLabelNumber(FindChild<CTextLabel>(root, path), value);
}
