#pragma once
// Conversions between values and text, always as in the classic "C" locale:
// table and XML numbers must read the same whatever locale the process runs in.
// Text to number reads the characters in place (no stream, no copy): the loaders
// convert every cell of every table.
#include <charconv>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

class Convert
{
public:
    template <typename T> static std::string ToString(const T& value)
    {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << value;
        return out.str();
    }

    // What a formatted extraction from a text stream gives: leading white space is
    // skipped and the number is read as far as it goes; text that does not begin
    // with a number gives 0.
    // - Integers: an optional sign, decimal digits. A negative text read as an
    //   unsigned type wraps (-1 gives the maximum). Digits beyond an unsigned type's
    //   maximum give the maximum; int and short saturate at their range (they are
    //   read as a 64-bit long first).
    // - Floats: sign, digits, one decimal point, an exponent mark with optional
    //   sign and digits. A number cut short after its exponent mark ("1e", "1e+")
    //   reads 0. Beyond the range it gives the largest finite value of its sign;
    //   below it, what the C library's conversion gives (zero or a subnormal).
    // - Character types: the code of the first character that is not white space.
    template <typename T> static T StringTo(std::string_view s)
    {
        const char* p = SkipSpace(s.data(), s.data() + s.size());
        const char* end = s.data() + s.size();
        if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>) {
            return p == end ? T {} : static_cast<T>(*p);
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return ToInteger<T>(p, end);
        } else {
            static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>, "no conversion to this type");
            return ToFloat<T>(p, end);
        }
    }

    // Strict: true when the whole text is a decimal integer (a '-' only for a signed
    // type) within T's range, stored in out; otherwise false and out untouched. For
    // numbers that must never wrap or saturate into another value.
    template <typename T> static bool ParseWhole(std::string_view s, T& out)
    {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "integers only");
        if (s.empty() || s.front() == '+')
            return false;
        T value {};
        const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size())
            return false;
        out = value;
        return true;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    static const char* SkipSpace(const char* p, const char* end)
    {
        while (p != end && IsSpace(*p))
            ++p;
        return p;
    }

    template <typename T> static T ToInteger(const char* p, const char* end)
    {
        const bool negative = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        // The magnitude in the type's unsigned counterpart, or in 64 bits for the
        // signed types, which saturate at the range of long.
        using TMagnitude = std::conditional_t<std::is_signed_v<T>, unsigned long long, T>;
        TMagnitude magnitude = 0;
        const std::from_chars_result r = std::from_chars(p, end, magnitude);
        if (r.ec == std::errc::invalid_argument)
            return 0;
        if constexpr (std::is_signed_v<T>) {
            using TLimits = std::numeric_limits<long>;
            const unsigned long long limit = negative ? 0ull - static_cast<unsigned long long>(TLimits::min())
                                                      : static_cast<unsigned long long>(TLimits::max());
            long value = 0;
            if (r.ec == std::errc::result_out_of_range || magnitude > limit)
                value = negative ? TLimits::min() : TLimits::max();
            else
                value = negative ? static_cast<long>(0ull - magnitude) : static_cast<long>(magnitude);
            if (value < static_cast<long>(std::numeric_limits<T>::min()))
                return std::numeric_limits<T>::min();
            if (value > static_cast<long>(std::numeric_limits<T>::max()))
                return std::numeric_limits<T>::max();
            return static_cast<T>(value);
        } else {
            if (r.ec == std::errc::result_out_of_range)
                return std::numeric_limits<T>::max();
            return negative ? static_cast<T>(0u - magnitude) : magnitude;
        }
    }

    template <typename T> static T ToFloat(const char* p, const char* end)
    {
        // The longest run of characters a float can be made of, as the stream
        // takes them; it must then convert whole.
        const char* start = p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        bool digits = false;
        bool point = false;
        bool exponent = false;
        while (p != end) {
            const char c = *p;
            if (c >= '0' && c <= '9') {
                digits = true;
            } else if (c == '.' && !point && !exponent) {
                point = true;
            } else if ((c == 'e' || c == 'E') && !exponent && digits) {
                exponent = true;
                if (p + 1 != end && (p[1] == '+' || p[1] == '-'))
                    ++p;
            } else {
                break;
            }
            ++p;
        }
        // from_chars takes no plus sign.
        const char* number = start != p && *start == '+' ? start + 1 : start;
        T value = 0;
        const std::from_chars_result r = std::from_chars(number, p, value);
        if (r.ptr != p)
            return 0;
        if (r.ec == std::errc::result_out_of_range)
            return OutOfRange<T>(start, p);
        return r.ec == std::errc() ? value : 0;
    }

    // A number beyond the type's range either way, converted by the C library in
    // the "C" locale; an infinity becomes the largest finite value of its sign.
    template <typename T> static T OutOfRange(const char* begin, const char* end);
};

template <> float Convert::OutOfRange<float>(const char* begin, const char* end);
template <> double Convert::OutOfRange<double>(const char* begin, const char* end);
