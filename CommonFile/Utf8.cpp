#include "CommonFile/Utf8.h"

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0u) == 0x80u;
}

// Bytes a sequence with this lead byte claims; 1 for anything that is not a lead.
size_t SequenceLength(unsigned char c)
{
    if ((c & 0xE0u) == 0xC0u)
        return 2;
    if ((c & 0xF0u) == 0xE0u)
        return 3;
    if ((c & 0xF8u) == 0xF0u)
        return 4;
    return 1;
}

} // namespace

size_t Utf8PrefixLength(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    size_t cut = maxBytes;
    // Back up over the continuation bytes at the cut to the lead byte of the
    // character it splits.
    size_t lead = cut;
    while (lead > 0 && IsContinuation(static_cast<unsigned char>(text[lead])))
        --lead;
    if (lead == cut)
        return cut;
    const size_t length = SequenceLength(static_cast<unsigned char>(text[lead]));
    // A stray continuation run (no lead claims it) is kept as it stands.
    if (length == 1 || lead + length <= cut)
        return cut;
    return lead;
}
