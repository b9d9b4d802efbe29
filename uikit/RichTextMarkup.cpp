/*
 * Walks the markup byte by byte: plain text gathers in m_Pending, and escapes act on the style
 * stack or append elements. Append stamps an element with the style on top of the stack, so
 * pending text has to be flushed before that style changes. The Read helpers share the position i
 * and move it past what they consume. Each Parse first salvages the string storage of the previous
 * result, which ends that result's validity.
 */
#include "uikit/RichTextMarkup.h"

#include <cstring>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a run of decimal digits at s[i], moving i past it. The value sticks at
// the largest u32 instead of wrapping, so a long run cannot come out as a small
// number (a real icon, a plausible size).
uint32_t ReadDecimal(const char* s, size_t& i, std::string* digits)
{
    // Clamping after each digit keeps the value within 32 bits before the next multiplication, so
    // the 64-bit sum cannot wrap.
    uint64_t value = 0;
    while (IsDigit(s[i])) {
        value = value * 10 + static_cast<uint64_t>(s[i] - '0');
        if (value > std::numeric_limits<uint32_t>::max())
            value = std::numeric_limits<uint32_t>::max();
        if (digits)
            digits->push_back(s[i]);
        ++i;
    }
    return static_cast<uint32_t>(value);
}

} // namespace

std::vector<SRichTextElement>& CRichTextParser::Parse(
    const char* markup, const SRichTextFormat& base, const std::function<bool(uint32_t)>& hasIcon)
{
    // Only strings that outgrew the capacity of an empty one are worth keeping; this must come
    // before the clear, which would free them.
    for (SRichTextElement& e : m_Elements)
        if (e.m_strText.capacity() > std::string().capacity())
            m_Spare.push_back(std::move(e.m_strText));
    m_Elements.clear();
    m_Pending.clear();
    // The base style stays at the bottom, since "#]" pops only when more than one is left; back()
    // is therefore always valid.
    m_Styles.assign(1, base);
    if (!markup)
        return m_Elements;
    const char* s = markup;
    size_t i = 0;
    while (s[i] != '\0') {
        if (s[i] != '#') {
            m_Pending.push_back(s[i]);
            ++i;
            continue;
        }
        const char next = s[i + 1];
        if (next == '\0') {
            ++i;
            continue;
        }
        switch (next) {
        case ' ':
            i += 2;
            break;
        case '#':
            m_Pending.push_back('#');
            i += 2;
            break;
        case 'c':
            i += 2;
            Flush();
            ReadColour(s, i);
            break;
        case 's':
            i += 2;
            Flush();
            ReadSize(s, i);
            break;
        case '[':
            i += 2;
            // The copy is identical, so the pending text keeps its style.
            m_Styles.push_back(m_Styles.back());
            break;
        case ']':
            i += 2;
            // An unmatched "#]" is dropped without a flush, so the text around it stays one
            // element.
            if (m_Styles.size() > 1) {
                Flush();
                m_Styles.pop_back();
            }
            break;
        case 'r':
            i += 2;
            Flush();
            Append(SRichTextElement::LINE_BREAK, "", 0, 0);
            break;
        case 'n':
            i += 2;
            Flush();
            ReadName(s, i);
            break;
        case 't':
            i += 2;
            ReadCountdown(s, i);
            break;
        default:
            if (IsDigit(next)) {
                // Skips only the '#', because the digit after it already belongs to the icon
                // number.
                ++i;
                ReadIcon(s, i, hasIcon);
            } else {
                // Only the '#' goes; the byte is read again as text.
                ++i;
            }
            break;
        }
    }
    Flush();
    return m_Elements;
}

void CRichTextParser::Append(SRichTextElement::EKind kind, const char* text, size_t length, uint32_t value)
{
    SRichTextElement e;
    e.m_eKind = kind;
    // Elements without text leave the spare storage for those that need it.
    if (length > 0 && !m_Spare.empty()) {
        e.m_strText = std::move(m_Spare.back());
        m_Spare.pop_back();
    }
    e.m_strText.assign(text, length);
    e.m_Format = m_Styles.back();
    e.m_nValue = value;
    m_Elements.push_back(std::move(e));
}

void CRichTextParser::Flush(SRichTextElement::EKind kind, uint32_t value)
{
    if (m_Pending.empty())
        return;
    Append(kind, m_Pending.data(), m_Pending.size(), value);
    m_Pending.clear();
}

// Reads at most eight digits, so a ninth is shown as text. "#c80ff0000" gives opacity 128, red
// 255, green 0 and blue 0; with no hex digit at all, all four become 0.
void CRichTextParser::ReadColour(const char* s, size_t& i)
{
    uint32_t argb = 0;
    for (int n = 0; n < 8; ++n) {
        const int v = HexValue(s[i]);
        if (v < 0)
            break;
        argb = (argb << 4) | static_cast<uint32_t>(v);
        ++i;
    }
    SRichTextFormat& top = m_Styles.back();
    top.m_nRed = static_cast<uint8_t>(argb >> 16);
    top.m_nGreen = static_cast<uint8_t>(argb >> 8);
    top.m_nBlue = static_cast<uint8_t>(argb);
    top.m_nOpacity = static_cast<uint8_t>(argb >> 24);
}

void CRichTextParser::ReadSize(const char* s, size_t& i)
{
    if (!IsDigit(s[i]))
        return;
    uint32_t size = ReadDecimal(s, i, nullptr);
    // Zero becomes 1 and 999 becomes 200.
    if (size < RichTextMarkup::MIN_FONT_SIZE)
        size = RichTextMarkup::MIN_FONT_SIZE;
    if (size > RichTextMarkup::MAX_FONT_SIZE)
        size = RichTextMarkup::MAX_FONT_SIZE;
    m_Styles.back().m_nFontSize = size;
}

void CRichTextParser::ReadIcon(const char* s, size_t& i, const std::function<bool(uint32_t)>& hasIcon)
{
    const uint32_t number = ReadDecimal(s, i, nullptr);
    // The digits are already consumed here, so with no icon 7, "a#7b" reads as the single text
    // "ab".
    if (!hasIcon || !hasIcon(number))
        return;
    Flush();
    Append(SRichTextElement::ICON, "", 0, number);
}

void CRichTextParser::ReadName(const char* s, size_t& i)
{
    // The name is copied as written, so a '#' inside it starts no escape.
    const char* end = std::strchr(s + i, '&');
    const size_t length = end ? static_cast<size_t>(end - (s + i)) : std::strlen(s + i);
    Append(SRichTextElement::NAME, s + i, length, 0);
    i += length;
    if (end)
        ++i;
}

void CRichTextParser::ReadCountdown(const char* s, size_t& i)
{
    // Empties m_Pending so that it can collect the digits alone: "#t090" gives the text "090" and
    // the value 90. Without digits it stays empty and the second flush adds nothing.
    Flush();
    const uint32_t seconds = ReadDecimal(s, i, &m_Pending);
    Flush(SRichTextElement::COUNTDOWN, seconds);
}
