#pragma once
// A widget of a screen by its path of names (see CUIFrame::GetChildByPath), for the
// widgets a screen's layout must have. Null when a step is missing or the widget is of
// another kind; never a crash. Either is logged, and in strict mode (CLookupReport, on in
// every screen test) kept as a miss.
#include "app/uikit/CUIFrame.h"

class CSceneNode;

// Logs and reports the lookup of path under root that found node (null: nothing) where
// a widget of another kind was wanted.
void ReportChildMiss(const CSceneNode* root, const char* path, const CSceneNode* node);

template <typename T> T* FindChild(CSceneNode* root, const char* path)
{
    CSceneNode* node = CUIFrame::GetChildByPath(root, path);
    T* found = dynamic_cast<T*>(node);
    if (!found)
        ReportChildMiss(root, path, node);
    return found;
}
