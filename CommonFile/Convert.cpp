#include "CommonFile/Convert.h"

#include <cmath>
#include <locale.h>
#include <stdlib.h>

namespace {

locale_t ClassicLocale()
{
    static const locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

template <typename T> T Finite(T value)
{
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<T>::max(), value);
    return value;
}

} // namespace

// Rare (no table holds such a number), so the text may be copied to end it.
template <> float Convert::OutOfRange<float>(const char* begin, const char* end)
{
    const std::string text(begin, end);
    return Finite(strtof_l(text.c_str(), nullptr, ClassicLocale()));
}

template <> double Convert::OutOfRange<double>(const char* begin, const char* end)
{
    const std::string text(begin, end);
    return Finite(strtod_l(text.c_str(), nullptr, ClassicLocale()));
}
