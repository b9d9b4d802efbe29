// Dictionary texts are outside data (a hot update can replace them) and become
// formatter templates: any bytes must format without reading or writing out of
// bounds, whatever values are streamed in.
#include "data/CInfoFormatter.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size == 0)
        return 0;
    // The first byte chooses the values; the rest, up to a NUL, is the template
    // and, after the NUL, a second template.
    const uint8_t plan = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string first = rest.substr(0, rest.find('\0'));
    const size_t nul = rest.find('\0');
    const std::string second = nul == std::string::npos ? std::string() : rest.substr(nul + 1);

    const char field[4] = { 'a', 'b', 'c', 'd' }; // no terminating NUL
    CInfoFormatter fmt(first.c_str());
    for (int i = 0; i < 8; ++i) {
        switch ((plan >> (i % 4 * 2)) & 3) {
        case 0:
            fmt << i;
            break;
        case 1:
            fmt << field, 1.5f;
            break;
        case 2:
            fmt, CInfoFormatter::next;
            break;
        default:
            fmt << std::string("s") << 18446744073709551615ull;
            break;
        }
        if (i == 3)
            fmt.Parse(second.c_str(), (plan & 0x80) != 0);
    }
    if (!first.empty())
        FuzzAccepted();
    volatile size_t length = fmt.GetBuf().size();
    (void)length;
    return 0;
}
