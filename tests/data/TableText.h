#pragma once
// A tab table as the game writes it: cells joined by TAB, every line ended by LF.
#include <initializer_list>
#include <string>

inline std::string TableText(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
