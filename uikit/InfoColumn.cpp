/*
 * Steps each notice toward its own target without overshooting: with two notices, the older at 0
 * goes to 13.2, then 24.
 */
#include "uikit/InfoColumn.h"

#include <algorithm>

namespace InfoColumn {

void Slide(std::vector<float>& ys)
{
    float target = static_cast<float>(ys.size()) * SPACING * 0.5f;
    for (float& y : ys) {
        if (y < target)
            y = std::min(y + STEP, target);
        else if (y > target)
            y = std::max(y - STEP, target);
        target = target - SPACING;
    }
}

} // namespace InfoColumn
