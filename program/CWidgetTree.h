#pragma once

#include <functional>
#include <string>

class CPropIcon;
class CSceneNode;

// The widget tree below a node as text, one line a node, so a script's author can find
// a path without reading layout files: the step that reaches the node (see CWidgetPath),
// its kind, "hidden" or "touch", and its text; an item icon's picture with the item's
// name. A hidden node's children are only
// counted: nothing under it can be touched.
class CWidgetTree
{
public:
    using LineSink = std::function<void(const std::string&)>;

    // The first line names the node as first (a screen name); the lines below are
    // indented by depth.
    static void Print(const CSceneNode* node, const std::string& first, const LineSink& out);
    // The node's kind as the layout files call it (Button, Text, ...).
    static const char* KindOf(const CSceneNode* node);
    // The name of the item an icon shows, by its template ("item N" for an unknown one).
    static std::string ItemName(const CPropIcon* icon);
};
