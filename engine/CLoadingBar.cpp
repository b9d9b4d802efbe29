/*
 * Holds a progress value that is kept within its range.
 */
#include "engine/CLoadingBar.h"

#include <algorithm>
#include <cmath>

void CLoadingBar::SetPercent(float percent)
{
    // NaN is tested first because clamp would not filter it out.
    m_fPercent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}
