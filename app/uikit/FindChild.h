#pragma once
// A widget of a screen by its path of names (see CUIFrame::GetChildByPath), or
// null when a step is missing or the widget is of another kind.
#include "app/uikit/CUIFrame.h"

class CSceneNode;

template <typename T> T* FindChild(CSceneNode* root, const char* path)
{
    return dynamic_cast<T*>(CUIFrame::GetChildByPath(root, path));
}
