#pragma once

#include <cstddef>
#include <string>

// Names and other fixed texts travel as raw character arrays, NUL-terminated inside
// the array. Neither direction may trust the other to keep that promise, so writing cuts
// the text to the array size minus one, and reading stops at the array end even when
// the peer sent no NUL.

// Copies at most size - 1 bytes of text, terminates it and zeroes the rest of the array.
void SetFixedText(char* dst, std::size_t size, const std::string& text);

// The text up to the first NUL, never more than size - 1 bytes.
std::string GetFixedText(const char* src, std::size_t size);

template <std::size_t N> void SetFixedText(char (&dst)[N], const std::string& text)
{
    SetFixedText(dst, N, text);
}

template <std::size_t N> std::string GetFixedText(const char (&src)[N])
{
    return GetFixedText(src, N);
}
