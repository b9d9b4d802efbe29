#pragma once
// Fills the placeholders of a template text, in order, with streamed values.
// A placeholder is '%' and any one character, which is dropped ("%d" and "%s"
// both just mark a place; the value's type decides how it is written); "%%" is
// a literal '%'. Templates are often dictionary texts, i.e. outside data, so
// nothing here interprets them as printf formats.
//
//   CInfoFormatter fmt(text);
//   fmt << level << name;        // next placeholder, then the value
//   fmt , suffix;                // same placeholder, appended
//   fmt , CInfoFormatter::next;  // skip to the next placeholder
//   std::string line = fmt.GetBuf();
//
// operator, binds more loosely than <<, so "fmt << a, b" is "(fmt << a), b".
// Never use it inside a function's argument list.
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

class CInfoFormatter
{
public:
    struct Next
    {
    };
    static const Next next;

    CInfoFormatter();
    explicit CInfoFormatter(const char* text);
    CInfoFormatter(const CInfoFormatter&) = delete;
    CInfoFormatter& operator=(const CInfoFormatter&) = delete;

    // A new template continues the same output. Without reset, what is left of
    // the previous template's literal text is written first.
    void Parse(const char* text, bool reset);

    template <typename T> CInfoFormatter& operator<<(const T& value)
    {
        MoveToNext();
        Put(value);
        return *this;
    }

    template <typename T> CInfoFormatter& operator,(const T& value)
    {
        Put(value);
        return *this;
    }

    CInfoFormatter& operator,(const Next&)
    {
        MoveToNext();
        return *this;
    }

    // Writes the literal text still ahead and returns everything written so far.
    std::string GetBuf();

private:
    void MoveToNext();

    template <typename T> void Put(const T& value)
    {
        // Fixed character fields need not be terminated; read at most their size.
        if constexpr (std::is_array_v<T>)
            m_Out.write(value, static_cast<std::streamsize>(strnlen(value, std::extent_v<T>)));
        else
            Write(value);
    }

    void Write(int v) { m_Out << v; }
    void Write(unsigned int v) { m_Out << v; }
    void Write(unsigned short v) { m_Out << v; }
    void Write(long long v) { m_Out << v; }
    void Write(unsigned long long v) { m_Out << v; }
    // int64_t and uint64_t are long and unsigned long on this platform.
    void Write(long v) { m_Out << v; }
    void Write(unsigned long v) { m_Out << v; }
    void Write(float v) { m_Out << v; }
    void Write(const std::string& v) { m_Out << v; }
    void Write(const char* v)
    {
        if (v != nullptr)
            m_Out << v;
    }

    std::string m_Template; // cut in place: every piece ends in a NUL
    std::ostringstream m_Out;
    std::vector<const char*> m_Pieces; // literal pieces, null for a placeholder
    int32_t m_Position = 0; // -1 stands before the first piece
};
