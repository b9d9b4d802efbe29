// The hot update's version file against a model of its rules, written here from the rules
// rather than from the code: whitespace-separated tokens, a base URL, a count, then that
// many pairs of version number and package path; a number is an optional sign and decimal
// digits that must fit its type (16 bits for the count, 32 for a version) and ends at the
// first other character; the list ends early at the first pair that cannot be read; every
// pair above the local version is kept, in file order.
// Input: four bytes of local version, then the file's text.
#include "app/UpdateEngine.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <string>

namespace {

class CModelReader
{
public:
    explicit CModelReader(const std::string& text)
        : m_Text(text)
    {
    }

    bool Word(std::string& out)
    {
        if (!Start())
            return false;
        const size_t from = m_Pos;
        while (m_Pos < m_Text.size() && !IsSpace(m_Text[m_Pos]))
            ++m_Pos;
        out = m_Text.substr(from, m_Pos - from);
        return true;
    }

    template <typename T> bool Number(T& out)
    {
        if (!Start())
            return false;
        bool negative = false;
        if (m_Text[m_Pos] == '+' || m_Text[m_Pos] == '-')
            negative = m_Text[m_Pos++] == '-';
        const size_t digits = m_Pos;
        // Saturates well beyond any 32-bit value.
        int64_t magnitude = 0;
        while (m_Pos < m_Text.size() && m_Text[m_Pos] >= '0' && m_Text[m_Pos] <= '9') {
            if (magnitude < (int64_t(1) << 40))
                magnitude = magnitude * 10 + (m_Text[m_Pos] - '0');
            ++m_Pos;
        }
        const int64_t value = negative ? -magnitude : magnitude;
        if (m_Pos == digits || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            return Fail();
        out = static_cast<T>(value);
        return true;
    }

private:
    static bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    // Skips the spaces before a token; false once anything failed or nothing is left.
    bool Start()
    {
        if (m_bFailed)
            return false;
        while (m_Pos < m_Text.size() && IsSpace(m_Text[m_Pos]))
            ++m_Pos;
        return m_Pos < m_Text.size() || Fail();
    }
    bool Fail()
    {
        m_bFailed = true;
        return false;
    }

    const std::string& m_Text;
    size_t m_Pos = 0;
    bool m_bFailed = false;
};

std::string Model(const std::string& text, int localVersion, std::deque<UpdateEngine::UpdateItem>& queue)
{
    CModelReader reader(text);
    std::string baseUrl;
    int16_t count = 0;
    if (!reader.Word(baseUrl) || !reader.Number(count))
        count = 0;
    for (int16_t i = 0; i < count; ++i) {
        int32_t version = 0;
        std::string path;
        if (!reader.Number(version) || !reader.Word(path))
            break;
        if (version > localVersion)
            queue.push_back(UpdateEngine::UpdateItem { version, baseUrl, path });
    }
    return baseUrl;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size < sizeof(int32_t))
        return 0;
    int32_t localVersion = 0;
    std::memcpy(&localVersion, data, sizeof localVersion);
    const std::string text(
        reinterpret_cast<const char*>(data) + sizeof localVersion, size - sizeof localVersion);

    std::deque<UpdateEngine::UpdateItem> parsed;
    std::deque<UpdateEngine::UpdateItem> modelled;
    const std::string base = UpdateEngine::parseVersionFile(text, localVersion, parsed);
    FuzzCheck(base == Model(text, localVersion, modelled), "base URL differs from the rules");
    if (!parsed.empty())
        FuzzAccepted();
    FuzzCheck(parsed.size() == modelled.size(), "a different number of packages than the rules");
    for (size_t i = 0; i < parsed.size(); ++i) {
        FuzzCheck(parsed[i].version == modelled[i].version, "a package's version differs");
        FuzzCheck(parsed[i].path == modelled[i].path, "a package's path differs");
        FuzzCheck(parsed[i].baseUrl == base, "a package's base URL differs");
        FuzzCheck(parsed[i].version > localVersion, "a package not above the local version");
    }
    return 0;
}
