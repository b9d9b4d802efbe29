#pragma once

#include <string>

class CSceneNode;

// The one set of screen names of the program: the transcript's "screen:" and "dialog"
// lines print them, and every action takes them. The screens before the main screen, its
// tabs and the screens that lie on one are in the table of CScreenNames.cpp; the main
// screen's other screens come from its one list (app/MainScreens.h). Help() lists each
// name with what it is; "up while shown" marks a part of the main screen, up whatever
// lies over it, while of every other screen one is on top.
class CScreenNames
{
public:
    // "splash, loading, ...", for messages that list what is expected.
    static std::string List();
    // The lines of the program's help that name every screen and say what it is.
    static std::string Help();
    static bool IsKnown(const std::string& name);
    // A name's place in the set, -1 for an unknown one: per-frame lookups use it.
    static int IndexOf(const std::string& name);
    // The screen's root node; null when the name is unknown or the screen is not built.
    static CSceneNode* Root(const std::string& name);
    static CSceneNode* RootAt(int index);
    // How many names the set holds, and the name at a place (null past the last).
    static int Count();
    static const char* NameAt(int index);
    // The screen on top now, or "" before the scene exists.
    static const char* OnTop();
    // What waitfor waits for: the screen is on top, or the dialog is shown.
    static bool IsUp(const std::string& name);
    // The node and every node above it are visible.
    static bool IsShown(const CSceneNode* node);
    // The nearest screen whose root holds node, or "" for none; root receives that root.
    static std::string Holder(const CSceneNode* node, CSceneNode*& root);
};
