#include "program/CListRow.h"

#include "program/CScreenNames.h"
#include "program/CShownText.h"
#include "engine/CCheckBox.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"

namespace {

// The first shown widget below node (node included) that takes touches and, when
// boxOnly, is a check box.
CWidget* FirstTouchable(CSceneNode* node, bool boxOnly)
{
    if (!node->IsVisible())
        return nullptr;
    auto* widget = dynamic_cast<CWidget*>(node);
    if (widget && widget->IsTouchEnabled() && (!boxOnly || dynamic_cast<CCheckBox*>(widget)))
        return widget;
    for (CSceneNode* child : node->GetChildren())
        if (CWidget* found = FirstTouchable(child, boxOnly))
            return found;
    return nullptr;
}

CWidget* TapTarget(CWidget* row)
{
    // A row made of a layout clone is the clone's first child.
    if (row->IsTouchEnabled())
        return row;
    auto* first = dynamic_cast<CWidget*>(row->GetFirstChild());
    if (first && first->IsVisible() && first->IsTouchEnabled())
        return first;
    CWidget* box = FirstTouchable(row, true);
    return box ? box : FirstTouchable(row, false);
}

void Search(const CSceneNode* node, const std::string& text, CListRow& found)
{
    if (found.Row || !node->IsVisible())
        return;
    if (dynamic_cast<const CScrollView*>(node)) {
        for (CSceneNode* child : node->GetChildren()) {
            auto* row = dynamic_cast<CWidget*>(child);
            if (!row || !row->IsVisible())
                continue;
            const std::string texts = CShownText::Below(row);
            // An empty row is a list's spare, not a row a player sees.
            if (texts.empty())
                continue;
            ++found.Shown;
            if (texts.find(text) != std::string::npos) {
                found.Row = row;
                found.Target = TapTarget(row);
                found.Texts = texts;
                return;
            }
        }
    }
    for (const CSceneNode* child : node->GetChildren())
        Search(child, text, found);
}

} // namespace

CListRow CListRow::Find(const CSceneNode* root, const std::string& text)
{
    CListRow found;
    if (root && CScreenNames::IsShown(root))
        Search(root, text, found);
    return found;
}
