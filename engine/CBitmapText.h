#pragma once
// Text drawn with a bitmap font (damage numbers, icon counts). Its size follows
// the text at the font's glyph height.
#include "engine/CWidget.h"

#include <string>

class CBitmapText : public CWidget, public TLiveCount<CBitmapText>
{
public:
    static constexpr float DEFAULT_GLYPH_HEIGHT = 20.0f;

    CBitmapText();

    void SetString(const std::string& text);
    const std::string& GetString() const { return m_Text; }
    void SetFontFile(const std::string& file) { m_FontFile = file; }
    void SetGlyphHeight(float height);

protected:
    CSceneNode* CloneSelf() const override { return new CBitmapText(*this); }
    SSize GetNaturalSize() const override;

private:
    std::string m_Text;
    std::string m_FontFile;
    float m_fGlyphHeight = DEFAULT_GLYPH_HEIGHT;
};
