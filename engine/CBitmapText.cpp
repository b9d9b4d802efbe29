/*
 * Refreshes the content size after each text or glyph height change while content adaptation is
 * ignored.
 */
#include "engine/CBitmapText.h"

#include "engine/TextMetrics.h"

#include <cmath>

CBitmapText::CBitmapText()
{
    SetIgnoreContentAdapt(true);
}

void CBitmapText::SetString(const std::string& text)
{
    m_Text = text;
    if (IsIgnoreContentAdapt())
        SetContentSize(GetNaturalSize());
}

void CBitmapText::SetGlyphHeight(float height)
{
    // A NaN, infinite or non-positive height keeps the previous one.
    if (std::isfinite(height) && height > 0.0f)
        m_fGlyphHeight = height;
    if (IsIgnoreContentAdapt())
        SetContentSize(GetNaturalSize());
}

SSize CBitmapText::GetNaturalSize() const
{
    return MeasureText(m_Text, m_fGlyphHeight);
}
