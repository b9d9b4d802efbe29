/*
 * Prints a node and what lies below it by recursion, handing each line to the sink before the
 * lines of the node's children. The step shown for a child comes from CWidgetPath::StepOf, the
 * same one that CWidgetPath::From joins into a path. The kind and the marks come from dynamic
 * casts on the node, or on its parent's user object for an item icon.
 */
#include "program/CWidgetTree.h"

#include "program/CShownText.h"
#include "program/CWidgetPath.h"
#include "engine/CBitmapText.h"
#include "engine/CButton.h"
#include "engine/CCheckBox.h"
#include "engine/CListView.h"
#include "engine/CLoadingBar.h"
#include "engine/CPageView.h"
#include "engine/CPanel.h"
#include "engine/CPicture.h"
#include "engine/CRichText.h"
#include "engine/CScrollView.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"
#include "model/CPropTemplate.h"
#include "uikit/CPropIcon.h"

namespace {

// Counts the whole subtree without the node itself: two children, one of them with three leaves,
// give 2 + 3 = 5.
size_t CountBelow(const CSceneNode* node)
{
    size_t count = 0;
    for (const CSceneNode* child : node->GetChildren())
        count += 1 + CountBelow(child);
    return count;
}

void PrintNode(
    const CSceneNode* node, const std::string& step, size_t depth, const CWidgetTree::LineSink& out)
{
    std::string line(depth * 2, ' ');
    line += step + " " + CWidgetTree::KindOf(node);
    const auto* widget = dynamic_cast<const CWidget*>(node);
    // Hidden is tested first, so a hidden node gets no touch mark even when touch is enabled on
    // it.
    if (!node->IsVisible()) {
        const size_t below = CountBelow(node);
        line += " hidden";
        if (below > 0)
            line += " (" + std::to_string(below) + " below)";
    } else if (widget && widget->IsTouchEnabled()) {
        line += widget->IsEnabled() ? " touch" : " touch disabled";
    }
    if (const auto* box = dynamic_cast<const CCheckBox*>(node); box && box->IsSelected())
        line += " selected";
    const std::string text = CShownText::Of(node);
    if (!text.empty())
        line += " " + text;
    // An icon's picture is its host's first child of tag 0; the host is the icon's root.
    const CSceneNode* host = node->GetParent();
    const auto* icon = host ? dynamic_cast<const CPropIcon*>(host->GetUserObject()) : nullptr;
    // Each child of the host gets here with the same icon, so the comparison with node keeps the
    // item's name on the picture alone. An id of 0 adds no name.
    if (icon && icon->GetID() != 0 && host->GetChildByTag(0) == node)
        line += " item \"" + CWidgetTree::ItemName(icon) + "\"";
    out(line);
    // The node's own line, with its count, is already out; only the recursion is skipped.
    if (!node->IsVisible())
        return;
    for (const CSceneNode* child : node->GetChildren())
        PrintNode(child, CWidgetPath::StepOf(child), depth + 1, out);
}

} // namespace

void CWidgetTree::Print(const CSceneNode* node, const std::string& first, const LineSink& out)
{
    // A null node prints nothing, not even the first line.
    if (node)
        PrintNode(node, first, 0, out);
}

const char* CWidgetTree::KindOf(const CSceneNode* node)
{
    // Most derived first.
    if (dynamic_cast<const CListView*>(node))
        return "ListView";
    if (dynamic_cast<const CScrollView*>(node))
        return "ScrollView";
    if (dynamic_cast<const CPageView*>(node))
        return "PageView";
    if (dynamic_cast<const CButton*>(node))
        return "Button";
    if (dynamic_cast<const CCheckBox*>(node))
        return "CheckBox";
    if (dynamic_cast<const CTextField*>(node))
        return "TextField";
    if (dynamic_cast<const CTextLabel*>(node))
        return "Text";
    if (dynamic_cast<const CBitmapText*>(node))
        return "BitmapText";
    if (dynamic_cast<const CRichText*>(node))
        return "RichText";
    if (dynamic_cast<const CLoadingBar*>(node))
        return "LoadingBar";
    if (dynamic_cast<const CPicture*>(node))
        return "Image";
    if (dynamic_cast<const CPanel*>(node))
        return "Panel";
    if (dynamic_cast<const CWidget*>(node))
        return "Widget";
    // Reached by a node that is no CWidget, and also by null, since a dynamic cast of null matches
    // no class.
    return "Node";
}

std::string CWidgetTree::ItemName(const CPropIcon* icon)
{
    // Without a template the id stands in: an unknown 77 gives "item 77", which PrintNode then
    // shows in quotes after its own word item.
    const CPropTemplate* t = CPropTemplate::GetTemplateByID(icon->GetID());
    return t ? t->GetPropName() : "item " + std::to_string(icon->GetID());
}
