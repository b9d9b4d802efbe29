#pragma once

#include <string>

class CSceneNode;
class CWidget;

// A row of a list on a screen, as the script's row action finds it: the first shown
// row, in tree order of the screen's shown scroll and list views, whose shown texts
// (CShownText) contain the text. A tap on the row touches the row itself when it takes
// touches, else its check box (the lists pick a row by one), else its first widget that
// takes touches.
class CListRow
{
public:
    // Null when no row matches; the row's shown texts.
    CWidget* Row = nullptr;
    CWidget* Target = nullptr;
    std::string Texts;
    // How many shown rows the screen's lists hold, for a message when none matched.
    size_t Shown = 0;

    static CListRow Find(const CSceneNode* root, const std::string& text);
};
