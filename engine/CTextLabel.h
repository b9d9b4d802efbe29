#pragma once
// A text label. By default its content size follows the text (see TextMetrics.h);
// with content adaptation switched off it keeps the size it is given.
#include "engine/CWidget.h"

#include <string>

class CTextLabel : public CWidget, public TLiveCount<CTextLabel>
{
public:
    static constexpr float DEFAULT_FONT_SIZE = 20.0f;

    CTextLabel();

    void SetString(const std::string& text);
    const std::string& GetString() const { return m_Text; }
    // Counts the texts of every label that changed: a look that reads only label
    // texts and the tree (CSceneNode::GetTreeChanges) finds the same while both stay.
    static unsigned long long GetTextChanges() { return s_nTextChanges; }
    void SetFontSize(float size);
    float GetFontSize() const { return m_fFontSize; }
    void SetFontName(const std::string& name) { m_FontName = name; }
    const std::string& GetFontName() const { return m_FontName; }
    // Colour and opacity of the glyphs (the node's own colour is a tint on top).
    void SetTextColor(const SColor& color) { m_TextColor = color; }
    const SColor& GetTextColor() const { return m_TextColor; }

protected:
    CSceneNode* CloneSelf() const override { return new CTextLabel(*this); }
    SSize GetNaturalSize() const override;

private:
    void Refit();

    std::string m_Text;
    float m_fFontSize = DEFAULT_FONT_SIZE;
    std::string m_FontName;
    SColor m_TextColor;
    static inline unsigned long long s_nTextChanges = 0;
};
