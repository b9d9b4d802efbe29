/*
 * Cuts a text at a byte limit, backing up over UTF-8 continuation bytes.
 */
#include "data/BoundedText.h"

std::string CutToBytes(std::string text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = maxBytes;
    // Two 3-byte characters with maxBytes 5: end goes 5, 4, 3, and one whole character stays.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}
