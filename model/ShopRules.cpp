/*
 * Compares calendar days, not elapsed time, to decide whether a stored refresh count still holds.
 */
#include "model/ShopRules.h"

#include "data/LocalTime.h"
#include "model/DayNumber.h"

namespace ShopRules {

unsigned int RefreshesToday(
    unsigned short count, unsigned long long lastRefresh, const std::function<void(unsigned short)>& modify)
{
    if (DayNumber(lastRefresh) == DayNumber(GetLocalTime()))
        return count;
    // The negative count is passed modulo 65536: 3 becomes 65533, which added to 3 in 16 bits
    // gives 0.
    modify(static_cast<unsigned short>(0u - count));
    return 0;
}

} // namespace ShopRules
