/*
 * The path overload looks up a CWidget and leaves the null check to the node overload.
 */
#include "uikit/SetShown.h"

#include "uikit/FindChild.h"
#include "engine/CWidget.h"

void SetShown(CSceneNode* node, bool shown)
{
    if (node)
        node->SetVisible(shown);
}

void SetShown(CSceneNode* root, const char* path, bool shown)
{
    SetShown(FindChild<CWidget>(root, path), shown);
}
