#pragma once

#include <string>

// A number given as text by the user (a command-line option's value, a script action's
// seconds), read whole and checked against its range. A bad one is an error that names
// what it was for and says what was expected.
class CArgumentValue
{
public:
    // A decimal number from min to max; what names it in the error ("--speed", "wait").
    static bool ReadNumber(const std::string& what, const std::string& text, double min, double max,
        double& value, std::string& error);
    // A whole number from min to max.
    static bool ReadWhole(const std::string& what, const std::string& text, long min, long max, long& value,
        std::string& error);
    // A dotted IPv4 address such as 127.0.0.1.
    static bool ReadAddress(const std::string& what, const std::string& text, std::string& value,
        std::string& error);
    // The text in double quotes as messages show it, control characters escaped
    // ("\r", "\t", "\x01").
    static std::string Quoted(const std::string& text);
    // A number as the messages show it: "0.01", "60", "86400".
    static std::string Shown(double number);
};
