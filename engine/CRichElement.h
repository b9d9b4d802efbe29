#pragma once
// One element of a rich-text widget: a run of text in one style, a custom node
// (an icon, a button) or a line break. A text element's text may be replaced after
// layout; the widget then needs MarkForRelayout.
#include "engine/CEngineObject.h"
#include "engine/CSceneNode.h"
#include "engine/Geometry.h"
#include "engine/TLiveCount.h"
#include "engine/TRetained.h"

#include <string>

enum class ERichElementKind
{
    Text,
    Custom,
    LineBreak,
};

class CRichElement : public CEngineObject, public TLiveCount<CRichElement>
{
public:
    // Font sizes outside [1, MAX_FONT_SIZE] are clamped: markup from other
    // players reaches them.
    static constexpr float MAX_FONT_SIZE = 200.0f;

    static CRichElement* CreateText(
        int tag, const SColor& color, const std::string& text, const std::string& fontName, float fontSize);
    static CRichElement* CreateCustom(int tag, const SColor& color, CSceneNode* node);
    static CRichElement* CreateLineBreak(int tag);

    ERichElementKind GetKind() const { return m_Kind; }
    int GetTag() const { return m_nTag; }
    // Colour with its opacity in a.
    const SColor& GetColor() const { return m_Color; }
    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    const std::string& GetFontName() const { return m_FontName; }
    float GetFontSize() const { return m_fFontSize; }
    CSceneNode* GetNode() const { return m_Node.Get(); }
    // A copy whose custom node is a clone.
    CRichElement* Copy() const;

private:
    CRichElement(ERichElementKind kind, int tag);

    ERichElementKind m_Kind;
    int m_nTag;
    SColor m_Color;
    std::string m_Text;
    std::string m_FontName;
    float m_fFontSize = 0.0f;
    TRetained<CSceneNode> m_Node;
};
