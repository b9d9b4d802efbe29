/*
 * Fills and reads fixed character arrays, keeping the last byte for the terminator.
 */
#include "protocol/FixedText.h"

#include <cstring>

void SetFixedText(char* dst, std::size_t size, const std::string& text)
{
    // With a size of 0, size - 1 would wrap to the largest value.
    if (size == 0)
        return;
    std::memset(dst, 0, size);
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(dst, text.data(), n);
}

std::string GetFixedText(const char* src, std::size_t size)
{
    if (size == 0)
        return std::string();
    std::size_t limit = size - 1;
    std::size_t n = 0;
    while (n < limit && src[n] != '\0')
        ++n;
    return std::string(src, n);
}
