#pragma once
// A widget of a screen by its path of names (see CUIFrame::GetChildByPath), for the
// widgets a screen's layout must have. Null when a step is missing or the widget is of
// another kind; never a crash. Either is logged, and in strict mode (CLookupReport, on in
// every screen test) kept as a miss.
#include "uikit/CUIFrame.h"
#include "engine/CSceneNode.h"

#include <string>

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

// The child of parent with that editor tag, reported the same way.
template <typename T> T* FindChildByTag(CSceneNode* parent, int tag)
{
    CSceneNode* node = parent ? parent->GetChildByTag(tag) : nullptr;
    T* found = dynamic_cast<T*>(node);
    if (!found)
        ReportChildMiss(parent, ("#" + std::to_string(tag)).c_str(), node);
    return found;
}
