#pragma once
// A button. Its title is a property, not a child: the children of a button are only
// what the game adds (dots, effects, icons). Touchable from the start.
#include "engine/CWidget.h"

#include <string>

class CButton : public CWidget, public TLiveCount<CButton>
{
public:
    static constexpr float DEFAULT_TITLE_FONT_SIZE = 20.0f;

    CButton();

    void SetTitleText(const std::string& text) { m_Title = text; }
    const std::string& GetTitleText() const { return m_Title; }
    void SetTitleFontSize(float size);
    float GetTitleFontSize() const { return m_fTitleFontSize; }
    void SetTitleFontName(const std::string& name) { m_TitleFont = name; }
    void SetTitleColor(const SColor& color) { m_TitleColor = color; }
    const SColor& GetTitleColor() const { return m_TitleColor; }

protected:
    CSceneNode* CloneSelf() const override { return new CButton(*this); }

private:
    std::string m_Title;
    float m_fTitleFontSize = DEFAULT_TITLE_FONT_SIZE;
    std::string m_TitleFont;
    SColor m_TitleColor;
};
