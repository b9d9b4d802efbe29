#pragma once
// A count a player typed into a field: decimal digits only (no sign, space or other
// byte), without a leading zero, so "0" and "" are no count either.
#include <optional>
#include <string>

bool IsCount(const std::string& text);

// The count when the text is one and lies from min to max; nullopt otherwise, also for
// a count too long to hold.
std::optional<unsigned long long> ParseCount(
    const std::string& text, unsigned long long min, unsigned long long max);
