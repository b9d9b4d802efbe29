#pragma once
// Numbers in layout files: what a text gives, or false when it gives none (empty,
// not a number, not finite, beyond 1e9 for a float, beyond an int for an int), so
// that the caller takes its default.
bool ParseLayoutFloat(const char* text, float& value);
bool ParseLayoutInt(const char* text, int& value);
