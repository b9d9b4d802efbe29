#pragma once
// Reads whitespace-separated tokens of a text: the hot-update version file.
// An extraction that fails leaves the buffer failed; callers stop reading then.
#include <cstdint>
#include <sstream>
#include <string>

class StringBuffer
{
public:
    explicit StringBuffer(const std::string& text);

    StringBuffer& operator>>(int16_t& value);
    StringBuffer& operator>>(int32_t& value);
    StringBuffer& operator>>(std::string& word);

    // False once any extraction has failed.
    explicit operator bool() const { return !m_Stream.fail(); }

private:
    std::stringstream m_Stream;
};
