/*
 * Text is walked one character at a time, with SequenceLength setting the step for measuring,
 * counting and cutting alike, so all three agree on where characters begin. It returns at least 1,
 * which keeps the loops moving through broken text.
 */
#include "engine/TextMetrics.h"

#include <algorithm>

namespace {

// The length of a well-formed sequence starting at pos, else 1.
size_t SequenceLength(const std::string& s, size_t pos)
{
    const unsigned char lead = static_cast<unsigned char>(s[pos]);
    size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    // A sequence cut off by the end of the string counts as single bytes, which also keeps the
    // loop below within it.
    if (length == 1 || pos + length > s.size())
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

float MeasureCharacter(const std::string& utf8, size_t pos, float fontSize, size_t& length)
{
    length = SequenceLength(utf8, pos);
    return static_cast<unsigned char>(utf8[pos]) < 0x80 ? fontSize * 0.5f : fontSize;
}

SSize MeasureText(const std::string& utf8, float fontSize)
{
    if (utf8.empty())
        return {};
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (size_t pos = 0; pos < utf8.size();) {
        if (utf8[pos] == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            ++pos;
            continue;
        }
        size_t length = 1;
        line += MeasureCharacter(utf8, pos, fontSize, length);
        pos += length;
    }
    return { std::max(widest, line), fontSize * static_cast<float>(lines) };
}

size_t CountCharacters(const std::string& utf8)
{
    size_t count = 0;
    for (size_t pos = 0; pos < utf8.size(); pos += SequenceLength(utf8, pos))
        ++count;
    return count;
}

std::string CutToCharacters(const std::string& utf8, size_t maxChars)
{
    size_t pos = 0;
    // Stops only between characters, so a well-formed sequence is never split.
    for (size_t count = 0; pos < utf8.size() && count < maxChars; ++count)
        pos += SequenceLength(utf8, pos);
    return utf8.substr(0, pos);
}
