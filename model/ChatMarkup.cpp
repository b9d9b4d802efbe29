/*
 * Builds chat lines from text that other players wrote. SplitChatText cuts raw text into name and
 * message, and BuildChatLine joins them behind the time and channel label. Name and message each
 * pass through their own escape, because the markup reads a name button and a message body by
 * different rules.
 */
#include "model/ChatMarkup.h"

#include "data/CDictionary.h"
#include "data/LocalTime.h"

#include <cctype>

namespace {
bool IsDigit(char c)
{
    // isdigit is undefined for negative values, which bytes above 127 are where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string EscapeChatMessage(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '#') {
            out += c;
            continue;
        }
        // The icon escape reads the whole run of digits as one number, leading zeros
        // included ("#015" is icon 15); past 15 the value no longer matters.
        size_t digits = 0;
        int value = 0;
        while (i + 1 + digits < text.size() && IsDigit(text[i + 1 + digits])) {
            // Growth stops past 15, so the value peaks at 159 and a long run of digits cannot
            // overflow.
            if (value <= 15)
                value = value * 10 + (text[i + 1 + digits] - '0');
            // The digits are only counted here; the outer loop copies them afterwards as ordinary
            // characters.
            ++digits;
        }
        // "#7" stays as it is, while "#0", "#16" and a bare '#' get doubled.
        if (digits >= 1 && value >= 1 && value <= 15)
            out += '#';
        else
            out += "##";
    }
    return out;
}

std::string EscapeMarkupText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '#')
            out += '#';
    }
    return out;
}

std::string EscapeChatName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c != '&')
            out += c;
    }
    return out;
}

void SplitChatText(const std::string& text, unsigned int nameLength, std::string& name, std::string& message)
{
    size_t n = nameLength < text.size() ? nameLength : text.size();
    name = text.substr(0, n);
    message = text.substr(n);
}

std::string BuildChatLine(uint8_t channel, uint64_t ms, const std::string& name, const std::string& message)
{
    static const char* const labels[3] = { "gr", "gh", "sj" };
    if (channel < 1 || channel > 3)
        return std::string();
    SDateTime time;
    LocalTimeToDateTime(ms, time);
    return "[" + std::to_string(time.Hour) + ": " + std::to_string(time.Minute) + "]"
        + CDictionary::Inst().GetValueByKey(labels[channel - 1]) + "- #n" + EscapeChatName(name)
        + "&: " + EscapeChatMessage(message);
}
