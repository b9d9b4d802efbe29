#pragma once

#include <string>

class CSceneNode;

// Paths of widgets below a screen's root, as the script actions take them: steps
// separated by ':', each a child's name, "#N" for the first child with tag N or "[N]" for
// the child at index N (from 0). Every node can be reached this way.
class CWidgetPath
{
public:
    // The node at path below root (root itself for an empty path), or null.
    static CSceneNode* Find(CSceneNode* root, const std::string& path);
    // The step that leads from node's parent to node: its name when that finds it,
    // else its tag, else its index; "" for a composite's inner node, which is no step.
    static std::string StepOf(const CSceneNode* node);
    // The path from root down to node (which must lie below root).
    static std::string From(const CSceneNode* root, const CSceneNode* node);
};
