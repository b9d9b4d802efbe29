#include "model/ChatMarkup.h"

#include <cctype>

namespace {
bool IsDigit(char c)
{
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
        size_t digits = 0;
        int value = 0;
        while (i + 1 + digits < text.size() && IsDigit(text[i + 1 + digits]) && digits < 3) {
            value = value * 10 + (text[i + 1 + digits] - '0');
            ++digits;
        }
        if (digits >= 1 && digits <= 2 && value >= 1 && value <= 15)
            out += '#';
        else
            out += "##";
    }
    return out;
}

std::string EscapeChatName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '&')
            continue;
        if (c == '#')
            out += "##";
        else
            out += c;
    }
    return out;
}

std::string BuildChatLine(int hour, int minute, const std::string& label, const std::string& name,
    const std::string& message)
{
    return "[" + std::to_string(hour) + ": " + std::to_string(minute) + "]" + label + "- #n"
        + EscapeChatName(name) + "&: " + EscapeChatMessage(message);
}
