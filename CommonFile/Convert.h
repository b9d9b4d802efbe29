#pragma once
// Conversions between values and text through a text stream, always in the
// classic "C" locale: table and XML numbers must read the same whatever locale
// the process runs in.
#include <locale>
#include <sstream>
#include <string>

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

    // Leading white space is skipped and the number is read as far as it goes;
    // text that does not begin with a number gives 0.
    template <typename T> static T StringTo(const std::string& s)
    {
        std::istringstream in(s);
        in.imbue(std::locale::classic());
        T value {};
        in >> value;
        return value;
    }
};
