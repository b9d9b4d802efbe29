#pragma once
// Deterministic text measuring for the headless widgets: a byte below 0x80 is half
// the font size wide, every other UTF-8 character the full size; a line is the
// font size high and '\n' starts a new line. Screens that lay out by label widths
// get the same numbers on every run.
#include "engine/Geometry.h"

#include <string>

SSize MeasureText(const std::string& utf8, float fontSize);
// The width of one character starting at text[pos], and its length in bytes.
float MeasureCharacter(const std::string& utf8, size_t pos, float fontSize, size_t& length);
// Characters, not bytes: a broken sequence counts one per byte.
size_t CountCharacters(const std::string& utf8);
// The longest prefix of whole characters with at most maxChars characters.
std::string CutToCharacters(const std::string& utf8, size_t maxChars);
