// Feeds an arbitrary byte stream, cut into arbitrary reads, to the package reassembly and
// checks the packages against a byte-at-a-time model of the framing rules. The input is
// both the cutting and the stream: byte 0 picks the largest package (bit 0: the server's
// 4,096 bytes, else the client's 65,535); then each read is a size byte followed by that
// many stream bytes (sizes 1 to 240, or multiples of 2 KiB for size bytes from 0xF0).
// Each read lives in a heap block of exactly its size, so a read past it is caught.
#include "CommonFile/CPackageReassembler.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Packages in stream order: their bytes back to back and where each ends, so an input of
// many small packages does not make a string of each.
struct SPackages
{
    std::string bytes;
    std::vector<size_t> ends;

    void Add(const char* p, size_t n)
    {
        bytes.append(p, n);
        ends.push_back(bytes.size());
    }
};

// The framing rules: a length is judged when the byte after it arrives; a bad one drops
// what is held and the rest of the read.
class CModel
{
public:
    explicit CModel(unsigned int maxLength)
        : m_MaxLength(maxLength)
    {
        m_Held.reserve(maxLength + 2);
    }

    void Feed(const char* read, size_t n, SPackages& out)
    {
        size_t i = 0;
        while (i < n) {
            if (m_Held.size() < 3) {
                m_Held += read[i++];
                if (m_Held.size() == 3 && (Length() < 2 || Length() > m_MaxLength)) {
                    m_Held.clear();
                    return;
                }
                continue;
            }
            // The length is judged: the body comes in one piece, not a byte at a time,
            // which kept inputs of tens of KiB slow.
            const size_t take = std::min(size_t(Length()) + 2 - m_Held.size(), n - i);
            m_Held.append(read + i, take);
            i += take;
            if (m_Held.size() == size_t(Length()) + 2) {
                out.Add(m_Held.data(), m_Held.size());
                m_Held.clear();
            }
        }
    }

    size_t Held() const { return m_Held.size(); }

private:
    unsigned int Length() const
    {
        return static_cast<unsigned char>(m_Held[0]) | (static_cast<unsigned char>(m_Held[1]) << 8);
    }

    unsigned int m_MaxLength;
    std::string m_Held;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    if (size == 0)
        return 0;
    const int maxPackage = (data[0] & 1) ? 4096 : 0xFFFF;
    CPackageReassembler reassembler(maxPackage);
    CModel model(static_cast<unsigned int>(maxPackage) - 2);
    SPackages got;
    SPackages expected;

    size_t pos = 1;
    while (pos < size) {
        const uint8_t code = data[pos++];
        size_t n = code < 0xF0 ? size_t(code) + 1 : size_t(code - 0xEF) * 2048;
        if (n > size - pos)
            n = size - pos;
        if (n == 0)
            break;
        // A fresh block each read: a pointer the reassembler kept into an earlier read's
        // block is caught as a use after free.
        std::unique_ptr<char[]> owned(new char[n]);
        char* block = owned.get();
        std::memcpy(block, data + pos, n);
        pos += n;

        // What earlier reads produced was found equal then; only this read's packages
        // are compared.
        const size_t from = got.bytes.size();
        const size_t fromEnd = got.ends.size();
        reassembler.Feed(block, static_cast<int>(n), [&got](const char* p, int len) {
            FuzzCheck(len >= 4, "package shorter than its header");
            got.Add(p, static_cast<size_t>(len));
        });
        model.Feed(block, n, expected);
        FuzzCheck(std::equal(got.ends.begin() + fromEnd, got.ends.end(), expected.ends.begin() + fromEnd,
                      expected.ends.end())
                && got.bytes.compare(from, std::string::npos, expected.bytes, from) == 0,
            "packages differ from the framing rules");
        FuzzCheck(static_cast<size_t>(reassembler.GetHeldCount()) == model.Held(), "held bytes differ");
    }
    if (!got.ends.empty())
        FuzzAccepted();
    return 0;
}
