/*
 * Builds rich-text elements through a factory for each kind, which fills in the fields that kind
 * uses and leaves the others at their defaults. Copy duplicates an element without sharing its
 * node.
 */
#include "engine/CRichElement.h"

#include <algorithm>
#include <cmath>

CRichElement::CRichElement(ERichElementKind kind, int tag)
    : m_Kind(kind)
    , m_nTag(tag)
{
}

CRichElement* CRichElement::CreateText(
    int tag, const SColor& color, const std::string& text, const std::string& fontName, float fontSize)
{
    auto* e = new CRichElement(ERichElementKind::Text, tag);
    e->m_Color = color;
    e->m_Text = text;
    e->m_FontName = fontName;
    // Clamping would let NaN through, so a size that is not finite becomes 1. Otherwise 0.5
    // becomes 1 and 500 becomes 200.
    e->m_fFontSize = std::isfinite(fontSize) ? std::clamp(fontSize, 1.0f, MAX_FONT_SIZE) : 1.0f;
    return e;
}

CRichElement* CRichElement::CreateCustom(int tag, const SColor& color, CSceneNode* node)
{
    auto* e = new CRichElement(ERichElementKind::Custom, tag);
    e->m_Color = color;
    e->m_Node = TRetained<CSceneNode>(node);
    return e;
}

CRichElement* CRichElement::CreateLineBreak(int tag)
{
    return new CRichElement(ERichElementKind::LineBreak, tag);
}

CRichElement* CRichElement::Copy() const
{
    auto* e = new CRichElement(m_Kind, m_nTag);
    e->m_Color = m_Color;
    e->m_Text = m_Text;
    e->m_FontName = m_FontName;
    e->m_fFontSize = m_fFontSize;
    // A node can have only one parent, so two widgets could not both show the same one.
    if (m_Node)
        e->m_Node = TRetained<CSceneNode>(m_Node->Clone());
    return e;
}
