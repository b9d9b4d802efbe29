#include "CommonFile/IBufReader.h"

#include <algorithm>

unsigned short IBufReader::Read(std::string& s, unsigned short n)
{
    unsigned short m = static_cast<unsigned short>(std::min<unsigned int>(n, GetBytesLeft()));
    if (m == 0)
        return 0;
    s.append(GetCurBuffer(), m);
    m_Pos += m;
    return m;
}

template <> unsigned short IBufReader::Read<std::string>(std::string& s)
{
    // Bounded like every other read, so the count stays exact: a text without a NUL
    // within 65,535 bytes ends there and the next read goes on after it.
    unsigned int limit = std::min<unsigned int>(GetBytesLeft(), 0xFFFF);
    if (limit == 0)
        return 0;
    const char* start = GetCurBuffer();
    const void* nul = std::memchr(start, '\0', limit);
    unsigned int text = nul ? static_cast<unsigned int>(static_cast<const char*>(nul) - start) : limit;
    s.append(start, text);
    unsigned int consumed = nul ? text + 1 : text;
    m_Pos += consumed;
    return static_cast<unsigned short>(consumed);
}

template <> unsigned short IBufReader::Read<bool>(bool& v)
{
    unsigned char byte = 0;
    unsigned short m = Read(&byte, 1);
    if (m == 1)
        v = byte != 0;
    return m;
}
