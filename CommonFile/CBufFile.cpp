/*
 * Appends bytes at m_Size in a vector that grows on demand and gives memory back only in Release.
 */
#include "CommonFile/CBufFile.h"

#include <algorithm>
#include <cstring>

void CBufFile::Write(const void* src, unsigned short n)
{
    if (n == 0)
        return;
    if (m_Storage.size() < static_cast<size_t>(m_Size) + n)
        m_Storage.resize(static_cast<size_t>(m_Size) + n);
    std::memcpy(m_Storage.data() + m_Size, src, n);
    m_Size += n;
}

void CBufFile::Clear()
{
    m_Size = 0;
    m_Pos = 0;
}

void CBufFile::Release()
{
    Clear();
    // clear() would keep the capacity; swapping with an empty temporary frees it.
    std::vector<char>().swap(m_Storage);
}

template <> void CBufFile::Write<std::string>(const std::string& s)
{
    // A 70,000-character text becomes 65,534, which still fits the unsigned short.
    std::string::size_type length = std::min(s.size(), MaxTextLength);
    Write(s.data(), static_cast<unsigned short>(length));
    const char nul = '\0';
    Write(&nul, 1);
}
