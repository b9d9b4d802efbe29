/*
 * Refits the label whenever its text or font size is set, as long as the ignore-content-adapt flag
 * is on.
 */
#include "engine/CTextLabel.h"

#include "engine/TextMetrics.h"

#include <cmath>

CTextLabel::CTextLabel()
{
    SetIgnoreContentAdapt(true);
}

void CTextLabel::SetString(const std::string& text)
{
    if (text != m_Text) {
        ++s_nTextChanges;
        m_Text = text;
    }
    Refit();
}

void CTextLabel::SetFontSize(float size)
{
    // A zero, negative or non-finite size leaves the previous one in place.
    if (std::isfinite(size) && size > 0.0f)
        m_fFontSize = size;
    Refit();
}

SSize CTextLabel::GetNaturalSize() const
{
    return MeasureText(m_Text, m_fFontSize);
}

void CTextLabel::Refit()
{
    if (IsIgnoreContentAdapt())
        SetContentSize(GetNaturalSize());
}
