#pragma once
// Makes the process's global C++ locale one that writes and reads numbers with a
// decimal comma and grouped thousands, for as long as the object lives.
#include <locale>
#include <string>

class CCommaLocale
{
public:
    CCommaLocale()
        : m_Saved(std::locale::global(std::locale(std::locale::classic(), new CCommaPunct)))
    {
    }
    ~CCommaLocale() { std::locale::global(m_Saved); }
    CCommaLocale(const CCommaLocale&) = delete;
    CCommaLocale& operator=(const CCommaLocale&) = delete;

private:
    struct CCommaPunct : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale m_Saved;
};
