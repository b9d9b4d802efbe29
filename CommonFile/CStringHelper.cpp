/*
 * Plain byte-wise text helpers without shared state; each leaves its input as it was and builds
 * new strings.
 */
#include "CommonFile/CStringHelper.h"

#include "CommonFile/Utf8.h"

std::string CStringHelper::Trim(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return s;
    size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

void CStringHelper::Split(const std::string& text, std::vector<std::string>& out, std::string sep)
{
    if (text.empty())
        return;
    // An empty separator would match at every position without advancing.
    if (sep.empty()) {
        out.push_back(text);
        return;
    }
    size_t pos = text.find_first_not_of(sep);
    if (pos == std::string::npos)
        return;
    for (;;) {
        // From here sep is matched as a whole string. "a,,b" with "," gives "a" and "b": at the
        // second comma end equals pos, so the empty piece is skipped.
        size_t end = text.find(sep, pos);
        if (end == std::string::npos) {
            if (pos < text.size())
                out.push_back(text.substr(pos));
            return;
        }
        if (end > pos)
            out.push_back(text.substr(pos, end - pos));
        pos = end + sep.size();
    }
}

std::string CStringHelper::Replace(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    std::string result;
    size_t last = 0;
    // The search goes on in the original text behind the match, so inserted text is never searched
    // again: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, last)) {
        result.append(text, last, at - last);
        result += to;
        last = at + from.size();
    }
    result.append(text, last, std::string::npos);
    return result;
}

std::string CStringHelper::CutUtf8(const std::string& text, size_t maxBytes)
{
    return text.substr(0, Utf8PrefixLength(text, maxBytes));
}
