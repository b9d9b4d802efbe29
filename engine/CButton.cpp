/*
 * Makes a button touchable at construction; a zero, negative or non-finite title size leaves the
 * previous one in place.
 */
#include "engine/CButton.h"

#include <cmath>

CButton::CButton()
{
    SetTouchEnabled(true);
}

void CButton::SetTitleFontSize(float size)
{
    if (std::isfinite(size) && size > 0.0f)
        m_fTitleFontSize = size;
}
