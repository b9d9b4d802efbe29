#pragma once
// Trimming, splitting and replacing in text.
#include <string>
#include <vector>

class CStringHelper
{
public:
    // Drops leading and trailing spaces (the space only, not TAB or line ends).
    // Text made only of spaces is returned unchanged.
    static std::string Trim(const std::string& s);

    // Appends the non-empty pieces of text between occurrences of sep to out (out
    // is not emptied). A leading run of any characters of sep is skipped as a set.
    // An empty sep gives the whole text as one piece.
    static void Split(const std::string& text, std::vector<std::string>& out, std::string sep);

    // Every occurrence of from, left to right without overlap, replaced by to; an
    // empty from leaves text unchanged.
    static std::string Replace(const std::string& text, const std::string& from, const std::string& to);

    // At most maxBytes bytes of UTF-8 text, cut before the first character that would
    // not fit whole, so a cut never leaves a broken sequence behind (Utf8PrefixLength).
    static std::string CutUtf8(const std::string& text, size_t maxBytes);
};
