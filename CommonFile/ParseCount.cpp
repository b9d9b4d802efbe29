/*
 * Accepts or rejects typed counts: IsCount checks the form, then ParseCount builds the value digit
 * by digit and applies the range last.
 */
#include "CommonFile/ParseCount.h"

#include <limits>

bool IsCount(const std::string& text)
{
    if (text.empty() || text[0] == '0')
        return false;
    // Signed or not, a byte of 0x80 or above is no digit.
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

std::optional<unsigned long long> ParseCount(
    const std::string& text, unsigned long long min, unsigned long long max)
{
    if (!IsCount(text))
        return std::nullopt;
    constexpr unsigned long long LIMIT = std::numeric_limits<unsigned long long>::max();
    unsigned long long value = 0;
    for (char ch : text) {
        const auto digit = static_cast<unsigned long long>(ch - '0');
        // Tests before multiplying, so the value never wraps. With a 64-bit limit of
        // 18446744073709551615, the prefix 1844674407370955161 may take a final 5 but not a 6.
        if (value > (LIMIT - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (value < min || value > max)
        return std::nullopt;
    return value;
}
