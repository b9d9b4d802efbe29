#pragma once
// Cutting UTF-8 text to a byte budget without splitting a character.
#include <cstddef>
#include <string>

// The longest prefix of text of at most maxBytes bytes that ends on a
// character boundary. Bytes that are not valid UTF-8 count as characters of
// their own, so nothing is dropped beyond what the budget demands.
size_t Utf8PrefixLength(const std::string& text, size_t maxBytes);
