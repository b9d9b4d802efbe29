/*
 * The path overload finds the label and passes it on, so one null check serves both.
 */
#include "uikit/SetLabelText.h"

#include "uikit/FindChild.h"
#include "engine/CTextLabel.h"

void SetLabelText(CTextLabel* label, const std::string& text)
{
    if (label)
        label->SetString(text);
}

void SetLabelText(CSceneNode* root, const char* path, const std::string& text)
{
    SetLabelText(FindChild<CTextLabel>(root, path), text);
}
