/*
 * Turns text from the user into checked values. The readers share one contract: on success the
 * value is set and true returned, on failure the error is set and the value keeps what it had.
 * Errors pass the text through Quoted, so a message stays on one line.
 */
#include "program/CArgumentValue.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Neither empty nor starting with a space, which the C readers would skip.
bool Starts(const std::string& text)
{
    // isspace needs an unsigned char's value; a negative plain char would be undefined behaviour.
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

} // namespace

std::string CArgumentValue::Quoted(const std::string& text)
{
    // A control character would vanish or break the line: it shows as its escape.
    std::string quoted = "\"";
    for (const char c : text) {
        // As unsigned, bytes from 0x80 up, such as UTF-8 letters, do not fall under the 0x20 test
        // and pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            quoted += "\\r";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '\t')
            quoted += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            quoted += escape;
        } else
            quoted += c;
    }
    return quoted + "\"";
}

std::string CArgumentValue::Shown(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

bool CArgumentValue::ReadNumber(const std::string& what, const std::string& text, double min, double max,
    double& value, std::string& error)
{
    char* end = nullptr;
    const double number = Starts(text) ? std::strtod(text.c_str(), &end) : 0.0;
    // Starts comes first because end is still null when strtod has not run. A tail as in "12x"
    // leaves end short of the terminator. The range test is negated so that NaN, which strtod
    // accepts, fails it.
    if (!Starts(text) || *end != '\0' || !(number >= min && number <= max)) {
        error = what + " takes a number from " + Shown(min) + " to " + Shown(max) + ", not " + Quoted(text);
        return false;
    }
    value = number;
    return true;
}

bool CArgumentValue::ReadWhole(
    const std::string& what, const std::string& text, long min, long max, long& value, std::string& error)
{
    char* end = nullptr;
    // strtol reports overflow through errno but does not clear it on success, so an old ERANGE
    // would refuse a good number.
    errno = 0;
    const long number = Starts(text) ? std::strtol(text.c_str(), &end, 10) : 0;
    if (!Starts(text) || *end != '\0' || errno == ERANGE || number < min || number > max) {
        error = what + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max)
            + ", not " + Quoted(text);
        return false;
    }
    value = number;
    return true;
}

bool CArgumentValue::ReadAddress(
    const std::string& what, const std::string& text, std::string& value, std::string& error)
{
    in_addr address {};
    // Only the form is checked here: the parsed address is dropped and the caller gets the text.
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) {
        error = what + " takes a dotted IPv4 address such as 127.0.0.1, not " + Quoted(text);
        return false;
    }
    value = text;
    return true;
}
