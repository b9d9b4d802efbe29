#pragma once

#include <string>

class CSceneNode;

// What a player reads on a widget and on a whole dialog: a label's or a text field's
// text in quotes (never a password field's), a button's title in brackets.
class CShownText
{
public:
    // Longer texts are cut: a line of the transcript stays readable.
    static constexpr size_t MAX_TEXT = 200;

    // The node's own text, or "" for a node without one.
    static std::string Of(const CSceneNode* node);
    // The texts of the visible nodes below root (root included), in tree order.
    static std::string Below(const CSceneNode* root);
};
