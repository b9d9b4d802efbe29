// The SDK login file ("sdk_login.txt") is outside data. Whatever its bytes, reading must
// neither crash nor read out of bounds, and the answer holds only what its rules allow:
// an account on success, fields no longer than a line may be, a 16-bit supplier, and no
// warning showing a token. For that last check every token value is rewritten into one
// marker byte found nowhere else (lengths and line shapes kept), so a warning holding the
// marker shows a token, whatever fixed words a token happens to spell.
#include "program/CSdkLoginFile.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The longest line the reader takes.
constexpr size_t MAX_LINE = 256;
constexpr char MARKER = '\x01';
constexpr char NOT_MARKER = '\x02';

// The input with the value of every "token=" line made of markers, and markers elsewhere
// replaced, line breaks and a final CR kept.
std::string MarkTokens(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    for (char& c : text)
        if (c == MARKER)
            c = NOT_MARKER;
    static const std::string key = "token=";
    for (size_t line = 0; line < text.size();) {
        size_t end = text.find('\n', line);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(line, key.size(), key) == 0) {
            size_t valueEnd = end;
            if (valueEnd > line + key.size() && text[valueEnd - 1] == '\r')
                --valueEnd;
            for (size_t i = line + key.size(); i < valueEnd; ++i)
                text[i] = MARKER;
        }
        line = end + 1;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    static const CTempDir s_Dir;
    const std::string path = s_Dir.Write("sdk_login.txt", MarkTokens(data, size));
    CSdkLoginFile::SAnswer answer;
    std::vector<std::string> warnings;
    const bool found = CSdkLoginFile::Read(path, answer, warnings);
    if (found)
        FuzzAccepted();
    FuzzCheck(found == !answer.Account.empty(), "an answer without an account, or an account not taken");
    FuzzCheck(
        answer.Account.size() < MAX_LINE && answer.Token.size() < MAX_LINE, "a field longer than a line");
    // The warnings name lines and keys, never what the file holds for the login.
    for (const std::string& warning : warnings)
        FuzzCheck(warning.find(MARKER) == std::string::npos, "a warning shows a token");
    return 0;
}
