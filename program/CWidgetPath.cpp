/*
 * Turns a textual path into a node and a node back into a path. Find walks down from the root with
 * one lookup a step; From climbs the parents and puts the step that StepOf picks for each in
 * front. StepOf tests a name or tag with the same lookups Find uses, so a change to the step
 * syntax has to be made on both sides.
 */
#include "program/CWidgetPath.h"

#include "engine/CSceneNode.h"

#include <cstdlib>
#include <sstream>

namespace {

// A whole number of digits; -1 otherwise (and for numbers too large to mean a child).
long Digits(const std::string& text)
{
    // Nine digits keep the value at 999999999 or below, which fits a 32-bit int, so the cast to
    // int in Find loses nothing.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

CSceneNode* CWidgetPath::Find(CSceneNode* root, const std::string& path)
{
    CSceneNode* node = root;
    std::stringstream steps(path);
    std::string step;
    while (node && std::getline(steps, step, ':')) {
        // A lone "#" is too short for a tag and is looked up as a name, while "#x" counts as a tag
        // and gives null.
        if (step.size() > 1 && step[0] == '#') {
            const long tag = Digits(step.substr(1));
            node = tag < 0 ? nullptr : node->GetChildByTag(static_cast<int>(tag));
        } else if (step.size() > 2 && step.front() == '[' && step.back() == ']') {
            const long index = Digits(step.substr(1, step.size() - 2));
            node = index < 0 ? nullptr : node->GetChildAt(static_cast<size_t>(index));
        } else {
            node = node->GetChildByName(step);
        }
    }
    return node;
}

std::string CWidgetPath::StepOf(const CSceneNode* node)
{
    const CSceneNode* parent = node->GetParent();
    if (!parent)
        return std::string();
    const std::string& name = node->GetName();
    // A name that Find would read as a tag or index, or split at ':', cannot serve as a step. The
    // lookup also turns down a name shared with a sibling when it finds that sibling instead.
    if (!name.empty() && name[0] != '#' && name[0] != '[' && name.find(':') == std::string::npos
        && parent->GetChildByName(name) == node)
        return name;
    if (node->GetTag() != -1 && parent->GetChildByTag(node->GetTag()) == node)
        return "#" + std::to_string(node->GetTag());
    const std::vector<CSceneNode*>& children = parent->GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == node)
            return "[" + std::to_string(i) + "]";
    return std::string();
}

std::string CWidgetPath::From(const CSceneNode* root, const CSceneNode* node)
{
    std::string path;
    for (; node && node != root; node = node->GetParent()) {
        // A composite's inner node is no step: lookups on the composite pass through it.
        const std::string step = StepOf(node);
        // Steps arrive from the bottom up: "[1]" comes first, then "bag" goes in front and makes
        // "bag:[1]".
        if (!step.empty())
            path = step + (path.empty() ? "" : ":") + path;
    }
    return path;
}
