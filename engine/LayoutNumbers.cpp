/*
 * Both parsers accept a leading number and ignore what follows it, so "12px" gives 12; on failure
 * the caller's value stays unchanged.
 */
#include "engine/LayoutNumbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

bool ParseLayoutFloat(const char* text, float& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text || !std::isfinite(parsed) || std::fabs(parsed) > 1e9)
        return false;
    value = static_cast<float>(parsed);
    return true;
}

bool ParseLayoutInt(const char* text, int& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // Cleared first because strtol sets errno on overflow but does not reset it on success.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
